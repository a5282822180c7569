#include "engine/nav/NavAgent.h"

#include <limits>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

namespace Engine {

void NavAgent::OnEnable() {
    if (NavMeshSurface* surface = NavMeshSurface::Of(GetWorld()); surface && !_surface) surface->Add(*this);
}

void NavAgent::OnDisable() {
    // Remove runs while _crowdIndex is still set; only afterwards does the agent forget its
    // surface and index.
    if (NavMeshSurface* surface = _surface.Get()) surface->Remove(*this);
    _surface.Reset();
    _crowdIndex = -1;
    ClearPath();
}

void NavAgent::SetSpeed(float speed) {
    _speed = speed;
    if (NavMeshSurface* surface = _surface.Get()) surface->PushParameters(*this, false);
}

bool NavAgent::SetDestination(const Vec3& destination) {
    NavMeshSurface* surface = _surface.Get();
    ClearPath();
    // Stored before the checks, so Destination() reports the new point even when the call fails,
    // while the old path is already gone.
    _destination = destination;
    if (!surface || _crowdIndex < 0 || !surface->_crowd) return false;
    dtCrowd& crowd = *surface->_crowd;
    const dtCrowdAgent* agent = crowd.getAgent(_crowdIndex);
    // The crowd already knows the agent's polygon, so the start needs no nearest-polygon search.
    const NavPoint start{{agent->npos[0], agent->npos[1], agent->npos[2]}, agent->corridor.getFirstPoly()};
    NavPath path = surface->_mesh->FindPath(start, destination, &_end);
    if (path.status == NavPathStatus::Invalid) {
        // ClearPath touched only this object's fields; without the reset the crowd would keep
        // walking to the earlier target.
        crowd.resetMoveTarget(_crowdIndex);
        surface->Halt(*this);
        return false;
    }
    _hasPath = true;
    _status = path.status;
    _planned = std::move(path.corners);
    // The crowd walks to the end of the planned path, which for a partial path is the reachable point.
    crowd.requestMoveTarget(_crowdIndex, _end.poly, &_end.position.x);
    _walking = true;
    // Already there: stop now, so the arrival shows before the crowd's next step.
    surface->CheckArrival(*this);
    // _walking was set just above, so false here means CheckArrival ended the walk.
    if (!_walking) surface->WriteBack(*this, 0.0f);
    return true;
}

void NavAgent::ResetPath() {
    ClearPath();
    NavMeshSurface* surface = _surface.Get();
    if (!surface || _crowdIndex < 0 || !surface->_crowd) return;
    surface->_crowd->resetMoveTarget(_crowdIndex);
    surface->Halt(*this);
}

// Leaves the crowd's move target and _destination alone; a caller that wants the crowd to stop
// must reset the target itself, as ResetPath does.
void NavAgent::ClearPath() {
    _hasPath = false;
    _walking = false;
    _crowdHasPath = false;
    _status = NavPathStatus::Invalid;
    _planned.clear();
    _cornersValid = false;
}

const std::vector<Vec3>& NavAgent::Corners() const {
    if (!_cornersValid) RefreshCorners();
    return _corners;
}

float NavAgent::RemainingDistance() const {
    if (!_cornersValid) RefreshCorners();
    return _remaining;
}

bool NavAgent::RemainingDistanceBelow(float distance) const {
    if (!_cornersValid && FarFromEnd(distance)) return false;
    return RemainingDistance() < distance;
}

bool NavAgent::FarFromEnd(float distance) const {
    const NavMeshSurface* surface = _surface.Get();
    if (!_hasPath || !surface || _crowdIndex < 0) return false;
    const dtCrowdAgent* agent = surface->_crowd->getAgent(_crowdIndex);
    // Every way of corners from here to the end is at least as long as the straight line (at any
    // heights); the margin covers the rounding of the corners' sum.
    const float* end = nullptr;
    if (_crowdHasPath)
        end = agent->corridor.getTarget();
    else if (!_planned.empty())
        end = &_planned.back().x;
    if (!end) return false;
    const Vec2 away{end[0] - agent->npos[0], end[2] - agent->npos[2]};
    const float reach = distance * 1.001f + 1e-3f;
    return glm::dot(away, away) > reach * reach;
}

void NavAgent::RefreshCorners() const {
    // Set before the early returns, so the answer for a missing path (no corners, infinite
    // distance) is cached too.
    _cornersValid = true;
    _corners.clear();
    _remaining = std::numeric_limits<float>::infinity();
    if (!_hasPath) return;
    const NavMeshSurface* surface = _surface.Get();
    const dtCrowdAgent* agent = surface && _crowdIndex >= 0 ? surface->_crowd->getAgent(_crowdIndex) : nullptr;
    // The crowd looks only a few corners ahead; without the end flag on the last one, their sum
    // would fall short of the real remaining distance.
    if (agent && _crowdHasPath && agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // The crowd's own look-ahead (taken this step, before it moved) already reaches the end.
        const NavMesh& mesh = *surface->_mesh;
        _corners.push_back(mesh.ToFloor({agent->npos[0], agent->npos[1], agent->npos[2]}));
        for (int i = 0; i < agent->ncorners; ++i) {
            const float* c = &agent->cornerVerts[i * 3];
            _corners.push_back(mesh.ToFloor({c[0], c[1], c[2]}));
        }
    } else if (agent && _crowdHasPath) {
        const dtPathCorridor& corridor = agent->corridor;
        surface->_mesh->StraightPath({agent->npos[0], agent->npos[1], agent->npos[2]},
                                     {corridor.getTarget()[0], corridor.getTarget()[1], corridor.getTarget()[2]},
                                     corridor.getPath(), corridor.getPathCount(), _corners);
    } else {
        // The crowd is still planning: the path planned here counts, from where the agent stands.
        _corners = _planned;
        if (agent && !_corners.empty())
            _corners.front() = surface->_mesh->ToFloor({agent->npos[0], agent->npos[1], agent->npos[2]});
    }
    if (_corners.empty()) return;
    float length = 0.0f;
    // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; a single corner gives 0.
    for (std::size_t i = 1; i < _corners.size(); ++i) length += glm::distance(_corners[i - 1], _corners[i]);
    _remaining = length;
}

Vec3 NavAgent::Velocity() const {
    // The index first: most agents asked are off the mesh, and it is on hand.
    if (_crowdIndex < 0) return Vec3s::Zero;
    const NavMeshSurface* surface = _surface.Get();
    if (!surface || !surface->_crowd) return Vec3s::Zero;
    const float* v = surface->_crowd->getAgent(_crowdIndex)->vel;
    return {v[0], v[1], v[2]};
}

}  // namespace Engine
