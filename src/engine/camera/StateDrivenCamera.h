#pragma once
// StateDrivenCamera: a camera rig whose animator chooses the shot. Each state stands for one virtual
// camera (or for none: the rig's default state, which leaves the view to the other cameras); a state is
// entered when its trigger is set on the rig's animator. The camera of the current state is raised to
// _livePriority, every other state camera rests at _restPriority, and the camera brain blends as
// priorities say.
//
// Triggers are read after the frame's updates and routines (in the late update), so a trigger set by
// a routine this frame changes the live camera at this frame's evaluation. When several triggers are
// set in one frame, the one listed last among the states wins; all of them are consumed.
#include <string>
#include <vector>

#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {

class Animator;
class VirtualCamera;

class StateDrivenCamera final : public Component {
public:
    struct State {
        std::string trigger;
        Ref<VirtualCamera> camera;  // empty: the default state (no shot of the rig's own)
    };

    // The state entered last; -1 before any trigger (the default state).
    int CurrentState() const { return _current; }

    // Scene settings.
    Ref<Animator> _animator;
    std::vector<State> _states;
    int _livePriority = 1000;
    int _restPriority = 0;

protected:
    void OnStart() override;
    void OnLateUpdate(float deltaTime) override;

private:
    void ApplyPriorities();

    int _current = -1;
};

}  // namespace Engine
