/*
 * Builds the end-of-run report as one JSON object by reading the live scene, the mother tracker
 * and the money ledger. DumpState fills the sections in output order and gives an absent player,
 * shop or tutorial a default or leaves it out. NotesValue, Stack and AddTrack turn scene objects
 * into numbers or entries. The ledger section comes last because it needs the sum of the notes
 * lying in the money zones, which is gathered just before it.
 */
#include "app/game/StateDump.h"

#include "app/game/ZoneState.h"

#include <nlohmann/json.hpp>

#include "economy/BuyZonePresenter.h"
#include "economy/Dollar.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyZone.h"
#include "economy/UnlockableObject.h"
#include "analytics/ModificationTypeName.h"
#include "shop/ShopPresenter.h"
#include "base/PreferenceStore.h"
#include "tutorial/Tutorial.h"
#include "engine/core/World.h"
#include "hospital/Mother.h"
#include "hospital/MotherBed.h"
#include "hospital/MotherBedList.h"
#include "hospital/TakeFreeBed.h"
#include "stacks/BoxStackHolder.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackView.h"

namespace Cradlewick::App {
namespace {

using Json = nlohmann::ordered_json;

std::int64_t NotesValue(const MoneyZone& zone) {
    // Summed in 64 bits, wider than the int used for the balance. A child of the view without a
    // Dollar component adds nothing.
    std::int64_t value = 0;
    // The zone's view lists its notes; each is worth its own value.
    for (Engine::Transform* note : zone._moneyView->Transforms())
        if (const Dollar* dollar = note->GetGameObject().GetComponent<Dollar>()) value += dollar->Value();
    return value;
}

Json Stack(const std::string& name, const StackPresenter& stack) {
    return Json{{"name", name}, {"count", stack.Count()}, {"capacity", stack._stackCapacity}};
}

// One upgrade track: the level reached (0 is owned from the start), the last level, its value and the
// next level's price (null once complete).
void AddTrack(Json& tracks, const UpgradeTrack* track) {
    // A missing or not yet loaded track gets no entry, so "upgrades" can be shorter than
    // scene.tracks.
    if (!track || !track->Loaded()) return;
    const std::optional<int> next = track->NextPrice();
    // Both arms of the nextPrice choice are wrapped in Json because a conditional needs one common
    // type for a number and a null.
    tracks.push_back(Json{{"track", std::string(ModificationTypeName(track->Type()))},
                          {"level", track->Level()},
                          {"maxLevel", track->LastLevel()},
                          {"value", track->Value()},
                          {"nextPrice", next ? Json(*next) : Json(nullptr)}});
}

}  // namespace

std::string DumpState(Engine::World& world, const GameState& state) {
    const Level::LevelScene& scene = state.scene;
    Json dump;
    // An ordered_json keeps keys in the order they are first assigned, so moving one of these
    // assignments changes the bytes of the output.
    dump["time"] = world.Time();
    dump["frame"] = world.FrameCount();
    // A scene without a money holder reports 0, so the key is present either way.
    const int balance = scene.money ? scene.money->Value() : 0;
    dump["balance"] = balance;
    if (scene.player) {
        // Only x and z are written; the height is left out.
        const Engine::Vec3 at = scene.player->GetTransform().Position();
        dump["player"] = Json{{"position", Json::array({at.x, at.z})}};
    }

    Json zones = Json::array();
    int unlocked = 0;
    for (const auto& zoneRef : scene.buyZones) {
        const BuyZonePresenter* zone = zoneRef.Get();
        if (!zone) continue;
        // A zone still hidden gives unlocked false and a currentCost equal to its total. One
        // marked always unlocked counts as unlocked once live, even if its current cost is above
        // 0. Otherwise a zone of total 80 counts only when its current cost has come down to 0.
        const bool isUnlocked = ZoneUnlocked(*zone);
        unlocked += isUnlocked ? 1 : 0;
        zones.push_back(Json{{"id", zone->GUID()},
                             {"type", std::string(ToString(zone->UnlockableObject()->Type()))},
                             {"total", zone->TotalCost()},
                             {"currentCost", ZoneCurrentCost(*zone)},
                             {"unlocked", isUnlocked}});
    }
    dump["buyZones"] = zones;
    dump["unlockedZones"] = unlocked;

    Json tracks = Json::array();
    // AddTrack does the null check, so the raw pointer can be handed over as it is.
    for (const auto& track : scene.tracks) AddTrack(tracks, track.Get());
    dump["upgrades"] = tracks;
    dump["shopOpen"] = scene.shop && scene.shop->IsOpen();
    // Done once the marker is saved (this run or an earlier one); the arrow shows while it runs.
    dump["tutorial"] = Json{{"done", Engine::Preferences().HasKey(Tutorial::TutorialKey)},
                            {"arrowShown", scene.tutorial && scene.tutorial->Arrow() != nullptr}};

    // Every stack in the scene (the player's, the conveyor's, the table's), in scene order.
    Json stacks = Json::array();
    Json mothers = Json::array();
    // Stacks and mothers are collected in one walk over the roots, into separate arrays, so each
    // array follows the order of the scene.
    for (Engine::Transform* root : world.RootTransforms()) {
        // The scene's own player stack is entered under the fixed name "player". Other stacks use
        // their object's name, which nothing here makes unique.
        for (StackPresenter* stack : root->GetGameObject().GetComponentsInChildren<StackPresenter>())
            stacks.push_back(Stack(stack == scene.playerStack.Get() ? "player" : stack->GetGameObject().Name(), *stack));
        for (Mother* mother : root->GetGameObject().GetComponentsInChildren<Mother>()) {
            // The phase comes from the tracker in the game state, while the child count and
            // canBirth are asked of the mother herself.
            mothers.push_back(Json{{"state", MotherTracker::Name(state.mothers.PhaseOf(*mother))},
                                   {"children", mother->ChildCount()},
                                   {"canBirth", mother->CanBirth()}});
        }
    }
    dump["stacks"] = stacks;
    dump["mothers"] = mothers;
    Json beds = Json::array();
    // Without a bed list "beds" is still written, as an empty array.
    if (scene.bedList)
        for (const auto& bed : scene.bedList->MotherBeds())
            if (bed) beds.push_back(Json{{"free", bed->IsFree()}});
    dump["beds"] = beds;

    Json moneyZones = Json::array();
    // Carried out of the loop on purpose: the ledger section below subtracts it from what was
    // paid.
    std::int64_t lying = 0;
    for (const auto& zoneRef : scene.moneyZones) {
        const MoneyZone* zone = zoneRef.Get();
        if (!zone) continue;
        // The value is added up from the notes in the view, while "notes" below is the zone's own
        // count, so the two figures come from different sources.
        const std::int64_t value = NotesValue(*zone);
        lying += value;
        moneyZones.push_back(Json{{"name", zone->GetGameObject().Name()}, {"notes", zone->Dollars()}, {"value", value}});
    }
    dump["moneyZones"] = moneyZones;

    const MoneyLedger& ledger = state.ledger;
    // With paid 100, credited 80 and 15 lying in zones, inFlight is 100 - 80 - 15 = 5. With
    // startBalance 50, gained 80 and spent 40, expectedBalance is 50 + 80 - 40 = 90, to be
    // compared with "balance" at the top.
    dump["ledger"] = Json{{"startBalance", ledger.startBalance},
                          {"paid", ledger.paid},
                          {"credited", ledger.credited},
                          {"gained", ledger.gained},
                          {"spent", ledger.spent},
                          {"lyingInZones", lying},
                          // Taken from a zone and not yet at the player's magnet: a few notes at most.
                          {"inFlight", ledger.paid - ledger.credited - lying},
                          // What the balance should be from the ledger alone; equal to "balance" when no
                          // money went missing.
                          {"expectedBalance", ledger.startBalance + ledger.gained - ledger.spent}};
    // Indented by two spaces. The library's default here is strict about text: a name that is not
    // valid UTF-8 makes dump throw.
    return dump.dump(2) + "\n";
}

}  // namespace Cradlewick::App
