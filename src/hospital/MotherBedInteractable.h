#pragma once
// MotherBedInteractable: a bed's birth zone. While the player's stack stands in it and can take a baby,
// the mother lying in the bed gives birth once per interaction time (the scene's time over the current
// birth-speed rate), until she has borne all her children; each baby goes onto the player's stack.
//
// A birth whose countdown ends while the stack cannot take a baby waits: no child is made, and it comes
// in the first frame after the stack can take one again, as long as the stack stays in the zone and the
// same mother still lies in the bed and can give birth. A countdown that ends after its mother has left
// the bed brings nothing.
#include "base/Event.h"
#include "base/Ref.h"
#include "model/IModificationListener.h"
#include "stacks/StackInteractableZone.h"

class Mother;
class MotherBed;

class MotherBedInteractable : public StackInteractableZone, public Cradlewick::Model::IModificationListener<float> {
public:
    // The birth-speed rate; the running countdown keeps its length, the next one uses the new rate.
    void OnModificationUpdate(float value) override { _speedRate = value; }
    float SpeedRate() const { return _speedRate; }

    // Template setting, required: the bed this zone serves.
    Engine::Ref<MotherBed> _bed;

protected:
    float InteracionTime() const override;
    void InteractAction(StackPresenter& enteredStack) override;
    bool CanInteract(StackPresenter& enteredStack) override;
    void Enabled() override;
    void OnDisable() override;

private:
    bool HasPendingBirth() const { return _pendingBirth && _pendingBirth == _mother; }

    Engine::Ref<Mother> _mother;  // found by the last CanInteract
    // The mother whose birth is waiting for room on the served stack, and that stack.
    Engine::Ref<Mother> _pendingBirth;
    Engine::Ref<StackPresenter> _pendingStack;
    float _speedRate = 1.0f;
    Engine::Subscription _onExit;
};
