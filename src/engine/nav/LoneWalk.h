#pragma once
// LoneWalk: a crowd member's fixed step taken outside the crowd's update while nobody is in her reach.
// It walks her as the crowd walks a member with nobody about: toward her next corners with the turns
// anticipated, slowing down within two radii of the end, her velocity changed at most by her
// acceleration, moved along the mesh on her own corridor. So when someone comes near she steps with
// the crowd again where she is, and her walk looks the same.
//
// What it leaves out is what only matters with company (neighbours, collisions, the local boundary the
// avoidance reads) and finding the same corners again every step: her next corners are found when she
// has passed the first one (crossed the line through the first two, or come as close to it as the
// crowd drops a corner), when she has walked kRefindDistance since they were found, after her corridor
// was straightened, after the mesh held her back (the way to her first corner no longer straight),
// and on her first step alone. Her local boundary is taken where the crowd would
// have taken it last, when she rejoins (Rejoin).
//
// The surface hands her over only while her move target is valid and her corridor reaches it, and
// only in a step in which the mesh did not change (the crowd checks every path then).
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace Engine {

class LoneWalk {
public:
    // Farther than this from where her corners were found, she looks for them again: the crowd's
    // straightening of her corridor (a ray ahead) gets its chance that often.
    static constexpr float kRefindDistance = 1.0f;

    // Before a step with the crowd: her corners are found again at her next step alone, and her local
    // boundary (which only the crowd's avoidance reads) is the one the crowd would have taken for her.
    void Rejoin(dtCrowdAgent& agent, dtNavMeshQuery& query, const dtQueryFilter& filter);
    void Step(dtCrowdAgent& agent, dtNavMeshQuery& query, const dtQueryFilter& filter, float deltaTime);

private:
    bool CornersHold(const dtCrowdAgent& agent) const;
    void FindCorners(dtCrowdAgent& agent, dtNavMeshQuery& query, const dtQueryFilter& filter);

    bool _found = false;
    float _fromX = 0.0f, _fromZ = 0.0f;  // where she stood when they were found
    float _side = 0.0f;                  // which side of the line through the first two corners, then
    bool _boundaryDue = false;           // the crowd would have taken her boundary again here:
    float _boundaryCenter[3] = {0.0f, 0.0f, 0.0f};
    unsigned int _boundaryPoly = 0;
};

}  // namespace Engine
