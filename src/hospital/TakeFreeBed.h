#pragma once
// TakeFreeBed: gets a mother into a free bed and out again. Take starts a walk to a bed chosen at random
// among the free ones; if another mother takes that bed first (before or at her arrival) she chooses
// again from where she stands. Arrived at a bed that is still free she lies down in it: "Lay" pose,
// navigation agent off, attached to the bed. Release gets her up where she lay and frees the bed at once.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AIMovement;
class Mother;
class MotherAnimation;
class MotherBed;
class MotherBedList;

class TakeFreeBed : public Engine::Component {
public:
    // Starts the bed-taking walk and returns. The list is expected to hold a free bed whenever she
    // chooses (the wait zone dispatches no more mothers than there are beds); without one she waits
    // where she is until one is free.
    void Take(MotherBedList& motherBeds);
    // Frees her bed, switches her agent on, and back to walking pose. Does nothing out of bed.
    void Release();
    // The bed she lies in; empty before she lies down and after she gets up.
    MotherBed* OccupiedBed() const { return _occupiedBed.Get(); }

    // Template settings, required.
    Engine::Ref<Mother> _mother;
    Engine::Ref<AIMovement> _movement;
    Engine::Ref<MotherAnimation> _animation;

private:
    Engine::Routine TakeBed(Engine::Ref<MotherBedList> motherBeds);
    MotherBed* ChooseFreeBed(const MotherBedList& motherBeds);

    Engine::Ref<MotherBed> _occupiedBed;
};
