#pragma once
// LoneWalk: a crowd member's fixed step taken outside the crowd's update while nobody is in her reach.
// It walks her exactly as the crowd walks a member with nobody about, on the crowd's own pieces: her
// next corners and the shortcut through open mesh (her corridor straightened toward the second
// corner), the steering toward them with the turns anticipated, the slow-down within two radii of the
// end, her velocity changed at most by her acceleration, the move along the mesh on her own corridor.
// So when someone comes near she steps with the crowd again where she is, as if she never left it.
//
// What it leaves out is what only matters with company: her neighbours, the collisions, the avoidance,
// and the local boundary the avoidance reads. That boundary is taken (once) where the crowd would have
// taken it last, when she rejoins (Rejoin).
//
// The surface hands her over only while her move target is valid and her corridor reaches it, and only
// in a step in which the mesh did not change (the crowd checks every member's path then).
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace Engine {

class LoneWalk {
public:
    void Step(dtCrowdAgent& agent, dtNavMeshQuery& query, const dtQueryFilter& filter, float deltaTime);
    // Before a step with the crowd: her local boundary becomes the one the crowd would have taken.
    void Rejoin(dtCrowdAgent& agent, dtNavMeshQuery& query, const dtQueryFilter& filter);

private:
    bool _boundaryDue = false;  // the crowd would have taken her boundary again here:
    float _boundaryCenter[3] = {0.0f, 0.0f, 0.0f};
    unsigned int _boundaryPoly = 0;
};

}  // namespace Engine
