#pragma once
// MapZoneCamera: a virtual camera aimed at a newly revealed floor area. Show raises it above the gameplay
// camera (whose priority lies between 0 and 100) for three seconds; the camera brain blends there and
// back. Each Show runs its own routine; the first to end lowers the priority again.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class VirtualCamera;
}

class MapZoneCamera : public Engine::Component {
public:
    static constexpr int kShownPriority = 100;
    static constexpr int kRestPriority = 0;
    static constexpr float kShowSeconds = 3.0f;

    void Show();

    // Scene setting: rests at priority 0.
    Engine::Ref<Engine::VirtualCamera> _camera;

private:
    Engine::Routine ShowRoutine(float delay);
};
