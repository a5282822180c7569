#pragma once
// NavMeshSurface: the navigation of one world. It owns the mesh and the crowd that walks the agents;
// NavAgent and NavObstacle components of the same world find it by themselves. At most one per world.
//
// Build(input) (legal at any time outside the world's fixed step, also inside a scene build before the
// surface is created) builds the mesh from the level's floors and furniture; agents already switched on
// are put on the new mesh (their paths dropped) and obstacles cut out again.
//
// Each fixed step (the surface is a fixed-step system of its world, added on creation):
//   1. obstacle changes are applied (tiles rebuilt), and then walking agents plan their paths again
//      (an end carved away is mapped onto the mesh anew)
//   2. agent settings (speed, acceleration, radius, height) are handed to the crowd
//   3. the crowd advances: path following, avoidance of the other agents, collisions. Members whose
//      crowd step would not depend on anyone else step outside it, the same to the last bit: an
//      agent standing still among others standing still (left where she is) and an agent walking
//      with nobody in reach (LoneWalk); both rejoin the crowd's update as soon as someone comes near
//   4. arrivals stop (see NavAgent), positions and rotations are written to the agents' transforms
// Agents advance in the order they were switched on; everything is deterministic. At most
// _settings.maxAgents agents are on the mesh at once; one more is switched on but not on the mesh.
// Agents keep apart by velocity avoidance (while walking with another crowd member in reach, and not
// near their end, where it would hold them a radius short of an end by the mesh's edge) and by the
// crowd's collision pass. Blockers (NavBlocker) are crowd
// members set where their objects stand before the crowd advances; after it, agents overlapping one
// are pushed out of it along the mesh (step 4, before the write-back).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace Engine {

class NavAgent;
class NavBlocker;
class NavObstacle;

class NavMeshSurface : public Component, public FixedStepSystem {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    // The surface of `world`, or null.
    static NavMeshSurface* Of(const World& world);

    // Scene setting, read by Build.
    NavMeshSettings _settings;

    void Build(const NavMeshInput& input);
    // The same from a mesh built before (the level's checks build one): a copy of it, not built again.
    void Build(const NavMesh& built);
    bool IsBuilt() const { return _mesh && _mesh->IsBuilt(); }
    // Valid after the first Build.
    const NavMesh& Mesh() const { return *_mesh; }

    // Nearest mesh point (floor height) within `halfExtents`, if any.
    std::optional<Vec3> FindNearestPoint(const Vec3& point, const Vec3& halfExtents = {0.5f, 1.0f, 0.5f}) const;
    // Whether a mesh point lies within `tolerance` of `point` horizontally (the level checks its beds,
    // tables, wait points, money zones and exits with this).
    bool IsOnMesh(const Vec3& point, float tolerance = 0.05f) const;
    // A path between two points, as an agent standing at `from` would get it.
    NavPath CalculatePath(const Vec3& from, const Vec3& to) const;

    void FixedStep(float fixedDeltaTime) override;
    // Fixed steps run so far.
    std::int64_t StepCount() const { return _steps; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class NavAgent;
    friend class NavBlocker;
    friend class NavObstacle;
    struct Slot;
    struct Standing {
        Vec3 position;
        float height;
        float radius;
        float range;  // how far it looks for others
        int index;    // in the crowd
    };
    // Two members that may meet in this step: one is within the other's range.
    struct Meeting {
        int first, second;  // in _standing
        bool touching;      // close enough for the collisions to push them apart
    };
    // What this step knows of a crowd slot before the crowd advances.
    struct Company {
        bool alone = false;  // nobody within her own range: nothing to avoid
        bool met = false;    // someone may meet her (see Meeting)
        bool lone = false;   // walking with nobody to meet: she steps by herself (LoneWalk)
        bool quiet = false;  // an agent standing with nothing to move her (see Quiet)
        bool calm = false;   // quiet and still, and so is everyone she may meet: out of the crowd's update
        Vec3 before{0.0f};   // where she stood
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);
    void Add(NavBlocker& blocker);
    void Remove(NavBlocker& blocker);
    void Place(NavBlocker& blocker);
    void FollowBlocker(NavBlocker& blocker, float deltaTime);
    void PushOutOfBlockers(NavAgent& agent, float deltaTime);
    template <class Fill>
    void Rebuild(const Fill& fill);
    void ResetCrowd();
    void Place(NavAgent& agent);
    void PushParameters(NavAgent& agent, bool force);
    void GatherCrowd(bool meshChanged);
    void FindCompany();
    void FindCalm();
    bool Alone(const NavAgent& agent) const;  // nobody in her query range: nothing to avoid
    bool Quiet(const NavAgent& agent) const;
    bool Lone(const NavAgent& agent) const;
    void StepCrowd(float deltaTime);
    bool ApplyObstacles();  // whether the mesh changed
    void Replan(NavAgent& agent);
    void AfterCrowdStep(NavAgent& agent, float deltaTime);
    void CheckArrival(NavAgent& agent);
    void StopAt(NavAgent& agent, bool snapToEnd);
    void Halt(NavAgent& agent);
    void WriteBack(NavAgent& agent, float deltaTime);

    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    std::vector<Ref<NavAgent>> _agents;  // switched on, in that order
    std::vector<Ref<NavObstacle>> _obstacles;  // switched on
    std::vector<Ref<NavBlocker>> _blockers;  // switched on
    std::vector<Standing> _standing;  // this step's crowd members, before it advances
    std::vector<Meeting> _meetings;   // this step's
    std::vector<Company> _company;    // by crowd slot, this step
    std::vector<int> _outside;        // slots stepped outside the crowd's update this step
    std::vector<NavAgent*> _loners;   // walking by themselves this step
    std::vector<NavObstacleRef> _removed;  // carved by obstacles since switched off
    bool _obstaclesDirty = false;
    bool _registered = false;
    std::int64_t _steps = 0;
};

}  // namespace Engine
