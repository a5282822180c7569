#pragma once
// GameState: what the app side keeps of a running hospital: the level's handles and the money ledger
// (what the mothers paid, what was credited), for the dump, the timeline and the bot.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/game/MotherTracker.h"
#include "base/Ref.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

class Mother;

namespace Cradlewick::App {

struct MoneyLedger {
    std::int64_t startBalance = 0;  // restored from the store
    std::int64_t paid = 0;          // value of the notes the mothers put into the money zones
    std::int64_t credited = 0;      // value of the notes that reached the player
    std::int64_t gained = 0;        // every rise of the balance (notes, the debug panel's gifts)
    std::int64_t spent = 0;         // every fall of the balance (buy zones, upgrades)
    int lastBalance = 0;
};

struct GameState {
    const Level::LevelData* level = nullptr;
    Level::LevelScene scene;
    MoneyLedger ledger;
    // The walk each living mother is on, followed from her spawn.
    MotherTracker mothers;
};

}  // namespace Cradlewick::App
