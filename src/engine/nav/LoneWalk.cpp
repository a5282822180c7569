#include "engine/nav/LoneWalk.h"

#include <algorithm>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

namespace Engine {

namespace {

// The crowd's own steering, step by step as its update computes it (the same operations, so that a
// member walks alike in and out of it).

// Toward the first corner, bent away from the second by half the way to the first: she swings out
// before a turn instead of cutting the corner.
void SmoothDirection(const dtCrowdAgent& agent, float* dir) {
    if (agent.ncorners == 0) {
        dtVset(dir, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float* p0 = &agent.cornerVerts[0];
    const float* p1 = &agent.cornerVerts[std::min(1, agent.ncorners - 1) * 3];
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, agent.npos);
    dtVsub(dir1, p1, agent.npos);
    dir0[1] = 0.0f;
    dir1[1] = 0.0f;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0.0f;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

void StraightDirection(const dtCrowdAgent& agent, float* dir) {
    if (agent.ncorners == 0) {
        dtVset(dir, 0.0f, 0.0f, 0.0f);
        return;
    }
    dtVsub(dir, &agent.cornerVerts[0], agent.npos);
    dir[1] = 0.0f;
    dtVnormalize(dir);
}

float DistanceToGoal(const dtCrowdAgent& agent, float range) {
    if (agent.ncorners == 0) return range;
    if (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)
        return std::min(dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]), range);
    return range;
}

// Velocity toward the one asked for, changed by at most the acceleration; then the position.
void Integrate(dtCrowdAgent& agent, float deltaTime) {
    const float maxDelta = agent.params.maxAcceleration * deltaTime;
    float dv[3];
    dtVsub(dv, agent.nvel, agent.vel);
    const float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(agent.vel, agent.vel, dv);
    if (dtVlen(agent.vel) > 0.0001f)
        dtVmad(agent.npos, agent.npos, agent.vel, deltaTime);
    else
        dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void LoneWalk::Step(dtCrowdAgent& agent, dtNavMeshQuery& query, const dtQueryFilter& filter, float deltaTime) {
    // The crowd counts this time for every walking member (a partial path is planned again after it).
    agent.targetReplanTime += deltaTime;
    // Where the crowd would have taken her local boundary again: she gets it there when she rejoins.
    const float updateThr = agent.params.collisionQueryRange * 0.25f;
    const float* center = _boundaryDue ? _boundaryCenter : agent.boundary.getCenter();
    if (dtVdist2DSqr(agent.npos, center) > dtSqr(updateThr)) {
        _boundaryDue = true;
        dtVcopy(_boundaryCenter, agent.npos);
        _boundaryPoly = agent.corridor.getFirstPoly();
    }
    // As the crowd does each step: the corners, then a shortcut toward the second through open mesh
    // (which the corners of the next step follow).
    agent.ncorners = agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                                DT_CROWDAGENT_MAX_CORNERS, &query, &filter);
    if ((agent.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && agent.ncorners > 0)
        agent.corridor.optimizePathVisibility(&agent.cornerVerts[std::min(1, agent.ncorners - 1) * 3],
                                              agent.params.pathOptimizationRange, &query, &filter);

    float dvel[3];
    if (agent.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)
        SmoothDirection(agent, dvel);
    else
        StraightDirection(agent, dvel);
    const float slowDownRadius = agent.params.radius * 2.0f;
    const float speedScale = DistanceToGoal(agent, slowDownRadius) / slowDownRadius;
    agent.desiredSpeed = agent.params.maxSpeed;
    dtVscale(dvel, dvel, agent.desiredSpeed * speedScale);
    dtVcopy(agent.dvel, dvel);
    // Nobody to avoid: the velocity asked for is the one wanted.
    dtVcopy(agent.nvel, agent.dvel);
    Integrate(agent, deltaTime);
    agent.corridor.movePosition(agent.npos, &query, &filter);
    dtVcopy(agent.npos, agent.corridor.getPos());
}

void LoneWalk::Rejoin(dtCrowdAgent& agent, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    // Unless it was dropped since (a cut through the mesh): then the crowd takes it where she is.
    if (!_boundaryDue) return;
    _boundaryDue = false;
    if (!agent.boundary.isValid(&query, &filter)) return;
    agent.boundary.update(_boundaryPoly, _boundaryCenter, agent.params.collisionQueryRange, &query, &filter);
}

}  // namespace Engine
