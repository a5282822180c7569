#pragma once
// BuyZonePresenter: one buy zone. It owns the zone's cost model; while the player's money holder stands
// in its volume it runs the buying routine, which moves money from the balance into the zone every frame
// the player stands still (1 a frame for the first 25 frames of the visit, 2 for the next 25, and so on,
// never more than the remaining cost or the balance). When the cost reaches 0 the volume is switched
// off, the label hidden and the target unlocked.
//
// Saving: the remaining cost is written at every payment, in the same frame (and so the same store
// transaction) as the balance it came from, and again when the player leaves; a game that ends inside a
// zone loses neither. A damaged saved record (BuyZone) leaves the zone at the scene's price and stays as
// stored through visits that pay nothing, until the first payment. A zone restored as paid, or marked
// always unlocked, unlocks its target during its start with onLoad true and raises no Unlocked; an
// always-unlocked zone writes nothing.
//
// Errors at creation: a _totalCost below 1 (ArgumentOutOfRangeError "totalCost"); an identifier that is
// empty, reserved or another zone's (InvalidOperationError naming the zone, see BuyZoneIdentifiers).
#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "base/Ref.h"
#include "economy/GUIDObject.h"
#include "engine/core/Routine.h"
#include "model/BuyZone.h"

class BuyZoneView;
class MoneyHolder;
class MoneyHolderTrigger;
class PlayerMovement;
class UnlockableObject;

class BuyZonePresenter : public GUIDObject {
public:
    // A visit pays one dollar more per frame every this many frames.
    static constexpr int kFramesPerStep = 25;

    // The price set in the scene (not the total of a saved record).
    int TotalCost() const { return _totalCost; }
    // What is still to be paid (after the start, the saved value).
    int CurrentCost() const { return _buyZone->CurrentCost(); }
    ::UnlockableObject* UnlockableObject() const { return _unlockable.Get(); }

    // Raised with the zone itself when the player's payment completes it (never on restore).
    Engine::Event<BuyZonePresenter*> Unlocked;
    // Raised after each payment the player makes into the zone, with the holder and the amount (before
    // the Unlocked that the last one brings).
    Engine::Event<MoneyHolder*, int> Paid;

    // Scene settings.
    int _totalCost = 0;
    Engine::Ref<MoneyHolderTrigger> _trigger;
    Engine::Ref<BuyZoneView> _view;
    Engine::Ref<::UnlockableObject> _unlockable;
    bool _alwaysUnlocked = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void OnPlayerTriggerEnter(MoneyHolder* moneyHolder);
    void OnPlayerTriggerExit(MoneyHolder* moneyHolder);
    void OnBuyZoneUnlocked();
    Engine::Routine TryBuy(Engine::Ref<MoneyHolder> moneyHolder, Engine::Ref<PlayerMovement> movement);
    void Pay(MoneyHolder& moneyHolder, std::int64_t iteration);

    std::unique_ptr<Cradlewick::Model::BuyZone> _buyZone;
    // Empty until the player first enters; onLoad of an unlock is "no visit has started yet".
    Engine::RoutineHandle _tryBuy;
    Engine::Subscriptions _subscriptions;
};
