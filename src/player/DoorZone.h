#pragma once
// DoorZone: a door's volume. An opener (DoorOpener) walking in opens the door, unless it is open
// already; one walking out closes it _delayBeforeClose seconds later, unless an opener walks in
// meanwhile. The door does not count openers: any exit (re)starts the pending close, also while
// another opener is still inside. Switching the volume off (Disable) reports no exits to the door, so
// it keeps its state.
#include <string_view>

#include "base/Ref.h"
#include "engine/core/Routine.h"
#include "player/DoorOpener.h"
#include "stacks/Trigger.h"

namespace Engine {
class Animator;
}

class DoorZone : public Trigger<DoorOpener> {
public:
    // Animator triggers.
    static constexpr std::string_view Open = "Open";
    static constexpr std::string_view Close = "Close";

    bool IsOpen() const { return _isOpen; }
    bool IsClosePending() const { return _waitClose.IsRunning(); }

    // Scene settings.
    Engine::Ref<Engine::Animator> _animator;
    float _delayBeforeClose = 1.5f;

protected:
    void OnEnter(DoorOpener* triggered) override;
    void OnExit(DoorOpener* triggered) override;

private:
    void CloseNow();

    bool _isOpen = false;
    Engine::RoutineHandle _waitClose;
};
