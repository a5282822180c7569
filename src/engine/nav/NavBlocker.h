#pragma once
// NavBlocker: a body that the agents of its world's navigation surface walk around and never stand in,
// moved by something else (the player's physics), never by the crowd. While switched on (enabled,
// object active), each fixed step the surface sets a crowd member of this radius where the object
// stands, moving as the object moved over the last step (or as its mover said, SetHeading), so the
// agents' avoidance sees it coming; after
// the crowd's step every agent that overlaps it (where it is, or where it is going within the step) is
// pushed out along the mesh. It never moves its object. Away from the mesh (farther than the surface's
// placement extents) it blocks nothing until it comes back.
//
// An agent that cannot be pushed clear (the mesh ends: a wall or furniture behind her) is listed in
// Unyielding() until the next step, so that whatever moves the object can stop at her instead.
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class NavMeshSurface;

class NavBlocker : public Component {
public:
    // Scene settings, read at every step.
    float _radius = 0.4f;
    float _height = 2.0f;

    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

    // An agent left standing in the way at the last step: where she stands and her radius.
    struct Holdout {
        Vec3 position;
        float radius;
    };
    const std::vector<Holdout>& Unyielding() const { return _unyielding; }

    // The velocity its mover has just given the object (the player's stick). Once told, the agents see
    // it coming by this rather than by its last step's motion, which lags a body that turns at once.
    void SetHeading(const Vec3& velocity) { _heading = velocity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;

    Ref<NavMeshSurface> _surface;
    int _crowdIndex = -1;
    Vec3 _velocity{0.0f};
    Vec3 _lastPosition{0.0f};
    bool _hasLast = false;
    bool _parked = false;  // off the mesh this step: set far below it, pushing nobody
    std::vector<Holdout> _unyielding;
    std::optional<Vec3> _heading;
};

}  // namespace Engine
