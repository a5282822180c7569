#pragma once
// NavAgent: a walker on the world's navigation mesh (the NavMeshSurface of its world), moved by the
// surface's crowd, which keeps agents apart. While switched on (enabled, object active) the agent owns
// its object's world position: each fixed step the crowd moves it and writes the position (at floor
// height) and, if _updateRotation, a turn toward the walking direction back to the transform.
//
// Paths are computed at once inside SetDestination, so PathPending() is always false and the status,
// corners and remaining distance are known on return. The crowd then walks the path, re-planning
// around other agents and obstacles; corners and remaining distance follow its corridor.
//
// Arrival: once the remaining distance is within the stopping distance the agent stops at once (its
// velocity drops to 0 and it walks no further); with a stopping distance below kArrivalSnap it is set
// onto the end point when that close, so its remaining distance becomes exactly 0. The path is kept
// (HasPath() stays true) until ResetPath or a new destination.
//
// Switching off (SetEnabled(false) or deactivating the object) takes the agent off the mesh and drops
// its path; its object can then be placed freely. Switching on puts it on the mesh at the nearest mesh
// point to where its object stands (within the surface's placement extents) and moves the object there.
// An agent that finds no surface or no mesh point near it is not on the mesh: it does not move and
// every destination is invalid, until it is switched on again somewhere near the mesh.
#include <vector>

#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/LoneWalk.h"
#include "engine/nav/NavMesh.h"

namespace Engine {

class NavMeshSurface;

class NavAgent : public Component {
public:
    static constexpr float kArrivalSnap = 0.05f;

    // Scene settings; read when the agent is switched on and at every step (changes apply at once).
    float _speed = 3.5f;          // maximum speed, world units per second
    float _acceleration = 8.0f;   // world units per second squared
    float _angularSpeed = 120.0f; // degrees per second
    float _stoppingDistance = 0.0f;
    float _radius = 0.4f;         // at most the surface's agent radius
    float _height = 2.0f;
    bool _updateRotation = true;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }

    // Plans the path to `destination` (mapped onto the mesh within the surface's destination extents)
    // and starts walking it. Returns false, leaving an invalid path, when the agent is not on the mesh
    // or the destination lies too far from it.
    bool SetDestination(const Vec3& destination);
    // Drops the path and stops; no walking until a destination is set.
    void ResetPath();

    bool PathPending() const { return false; }
    bool HasPath() const { return _hasPath; }
    NavPathStatus PathStatus() const { return _hasPath ? _status : NavPathStatus::Invalid; }
    // The destination as last set (the end of the path, on the mesh, is the last corner).
    const Vec3& Destination() const { return _destination; }
    // The path from where the agent stands now to its end, start and end included; empty without a path.
    const std::vector<Vec3>& Corners() const;
    // Along the corners; infinite without a path.
    float RemainingDistance() const;
    // Whether RemainingDistance() < distance; while the end is farther than that in a straight line it
    // answers without tracing the path.
    bool RemainingDistanceBelow(float distance) const;
    Vec3 Velocity() const;
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;

    void Place();    // onto the surface's crowd, at the object's position
    void Unplace();  // off it
    void ClearPath();
    void InvalidateCorners() { _cornersValid = false; }
    void RefreshCorners() const;
    // The path cannot be as short as `distance`: its end lies farther than that from where she stands.
    bool FarFromEnd(float distance) const;

    Ref<NavMeshSurface> _surface;
    int _crowdIndex = -1;
    bool _hasPath = false;
    bool _walking = false;     // the crowd has a move target
    bool _crowdHasPath = false;  // the crowd's corridor holds the path (else the planned one counts)
    NavPathStatus _status = NavPathStatus::Invalid;
    Vec3 _destination{0.0f};
    NavPoint _end;
    std::vector<Vec3> _planned;
    mutable std::vector<Vec3> _corners;
    mutable float _remaining = 0.0f;
    mutable bool _cornersValid = false;
    NavFloorHint _floorHint;  // of the polygon she stands on
    // What the last write-back put on her transform: while her crowd position, its polygon, the mesh
    // and the transform are all as they were then, writing it again would change nothing.
    struct Written {
        bool valid = false;
        float position[3] = {0.0f, 0.0f, 0.0f};
        NavPolyRef poly = 0;
        std::uint32_t generation = 0;
        std::uint32_t changes = 0;
    };
    Written _written;
    // Her last crowd step started quiet (see NavMeshSurface::Quiet) and left her where she stood: the
    // next one, quiet too, would do the same, so it can be left out.
    bool _still = false;
    LoneWalk _lone;  // her steps while nobody is in reach
};

}  // namespace Engine
