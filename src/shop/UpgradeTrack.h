#pragma once
// UpgradeTrack: one upgrade track as the game above the shop sees it, whatever its model class: its
// type (its row of ModificationTypeTable.h), the level reached and the last one, the value in play, the
// next level's price, the purchase event and the row of the panel that sells it. ModificationPresenter
// implements it for every track; the level keeps its tracks as a list of these, and the HUD, the bot,
// the state dump, the sounds, the timeline and analytics walk that list.
//
// The level, its value and its price are read from the track itself (never worked out from its value:
// two levels may share one), once it is loaded on the presenter's first enabling; before that Loaded()
// is false, the numbers read 0 and there is no next price.
#include <optional>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "model/ModificationType.h"

class ModificationView;
class MoneyHolder;
class MotherBedList;
class MotherSpawner;
class PlayerMovement;

// What a track's presenter may take its listeners from when the level builds it (Wire).
struct UpgradeTrackScene {
    Engine::Ref<MotherBedList> beds;
    Engine::Ref<MotherSpawner> spawner;
    Engine::Ref<PlayerMovement> movement;
};

class UpgradeTrack : public Engine::Component {
public:
    virtual Cradlewick::Model::ModificationType Type() const = 0;
    virtual bool Loaded() const = 0;
    // 0 is owned from the start.
    virtual int Level() const = 0;
    virtual int LastLevel() const = 0;
    virtual float Value() const = 0;
    // Empty once the last level is reached.
    virtual std::optional<int> NextPrice() const = 0;

    // Sets the scene settings this track's listeners come from; the level calls it before the build
    // scope closes. A track whose listeners need none of them keeps the default.
    virtual void Wire(const UpgradeTrackScene&) {}

    // Raised during a purchase with the track's type and the price paid, after the charge and before
    // the track moves up.
    Engine::Event<Cradlewick::Model::ModificationType, int> Upgrading;

    // Scene settings, both required.
    Engine::Ref<ModificationView> _view;
    Engine::Ref<MoneyHolder> _moneyHolder;
};
