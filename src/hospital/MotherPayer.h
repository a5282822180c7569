#pragma once
// MotherPayer: pays a mother's notes into a money zone, one per frame: the first inside Pay, the others in
// the following frames; the completion action runs one frame after the last note. A mother who pays
// nothing completes one frame after Pay, so whoever stored the action is called outside the call that
// started the payment.
#include <functional>

#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class Dollar;
class MoneyZone;

class MotherPayer : public Engine::Component {
public:
    // Starts paying _dollars notes (each a copy of _dollarTemplate at her position, unturned, at the top
    // of the scene, handed to the zone) and returns itself, to chain OnPayCompleted.
    MotherPayer& Pay(MoneyZone& moneyZone);
    // Stores the action run once after the last note (replacing any stored one); may be empty.
    MotherPayer& OnPayCompleted(std::function<void()> action);

    // Template settings: how many notes (0 and above) and the note (required when paying any).
    int _dollars = 0;
    Engine::Template<Dollar> _dollarTemplate;

    void OnValidate() override;

private:
    Engine::Routine Paying(Engine::Ref<MoneyZone> moneyZone, int count);

    std::function<void()> _payCompleted;
};
