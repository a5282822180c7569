#pragma once
// NavObstacle: a box that, while switched on (enabled, object active), is cut out of its world's
// navigation mesh, widened by the agent radius, so agents neither stand nor walk inside its footprint.
// The footprint is taken from the transform (position, yaw, lossy scale) when the obstacle is switched
// on; moving it later has no effect until it is switched off and on again. Changes take effect at the
// surface's next fixed step, so switching one on and off again within a step costs nothing.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace Engine {

class NavMeshSurface;

class NavObstacle : public Component {
public:
    // Scene settings: the box in the object's local space.
    Vec3 _center{0.0f};
    Vec3 _size{1.0f};

    // Whether the footprint is cut out of the mesh right now.
    bool IsCarving() const { return _carved != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;

    Ref<NavMeshSurface> _surface;
    NavObstacleRef _carved = 0;
};

}  // namespace Engine
