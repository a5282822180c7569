#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "base/Errors.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBlocker.h"
#include "engine/nav/NavObstacle.h"

namespace Engine {

namespace {

constexpr float kRadToDeg = 57.2957795f;
constexpr float kTurnMinSpeed = 0.05f;  // slower than this an agent keeps facing where it faced

// Through Engine::Atan2: an agent's heading is part of the game's state on every build.
float YawOf(const Vec3& forward) { return Atan2(forward.x, forward.z) * kRadToDeg; }

// Maps any angle into [-180, 180), so a difference of headings becomes the shorter turn: 270 gives
// 450, then 90, then -90. fmod keeps the sign of its input, hence the correction for negatives:
// -190 gives -10, then 350, then 170.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

// No separation: it keeps pushing an agent away from a bystander near its end, where the slow-down
// leaves too little pull to overcome it, and she never arrives. The avoidance and the collisions keep
// agents apart.
// How far an agent looks for others to avoid and collide with, and how far ahead she straightens her
// corridor, in agent radii: others farther than 6 radii (2.4 m at 0.4) are more than a quarter of a
// second away even when two walk at each other at full speed.
constexpr float kQueryRangeRadii = 6.0f;
constexpr float kPathOptimizationRadii = 12.0f;
// Whether two members may meet in the crowd's step is asked with this much room to spare, so that
// the crowd's own rounding never finds a neighbour where this found none.
constexpr float kCompanyMargin = 0.01f;

// No separation: it keeps pushing an agent away from a bystander near its end, where the slow-down
// leaves too little pull to overcome it, and she never arrives. The avoidance and the collisions keep
// agents apart.
constexpr unsigned char kWalkFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE;

dtCrowdAgentParams ParamsOf(const NavAgent& agent, unsigned char updateFlags = kWalkFlags) {
    dtCrowdAgentParams params{};
    params.radius = agent._radius;
    params.height = agent._height;
    params.maxAcceleration = agent._acceleration;
    params.maxSpeed = agent._speed;
    params.collisionQueryRange = agent._radius * kQueryRangeRadii;
    params.pathOptimizationRange = agent._radius * kPathOptimizationRadii;
    params.separationWeight = 0.0f;
    // No topology optimisation: it may re-plan around the far side of an obstacle.
    params.updateFlags = updateFlags;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

// A blocker is walked by its velocity alone, with no avoidance: it goes where its object goes.
dtCrowdAgentParams ParamsOf(const NavBlocker& blocker) {
    dtCrowdAgentParams params{};
    params.radius = blocker._radius;
    params.height = blocker._height;
    params.maxAcceleration = 1000.0f;
    params.maxSpeed = 1000.0f;
    params.collisionQueryRange = blocker._radius * kQueryRangeRadii;
    params.pathOptimizationRange = blocker._radius * kPathOptimizationRadii;
    params.updateFlags = 0;
    return params;
}

}  // namespace

void NavMeshSurface::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

// Which surface serves the world (a world service): agents and obstacles find theirs without a scene
// reference.
struct NavMeshSurface::Slot {
    NavMeshSurface* surface = nullptr;
};

NavMeshSurface* NavMeshSurface::Of(const World& world) {
    const Slot* slot = world.FindService<Slot>();
    return slot ? slot->surface : nullptr;
}

void NavMeshSurface::OnCreate() {
    Slot& slot = GetWorld().Service<Slot>();
    if (slot.surface) throw Cradlewick::Model::InvalidOperationError("a world has at most one navigation surface");
    slot.surface = this;
    _registered = true;
    GetWorld().AddFixedStepSystem(*this);
    // Agents and obstacles switched on before the surface came to life join now, in scene order.
    for (Transform* root : std::vector<Transform*>(GetWorld().RootTransforms())) {
        for (NavAgent* agent : root->GetGameObject().GetComponentsInChildren<NavAgent>())
            if (agent->IsActiveAndEnabled() && !agent->_surface) Add(*agent);
        for (NavObstacle* obstacle : root->GetGameObject().GetComponentsInChildren<NavObstacle>())
            if (obstacle->IsActiveAndEnabled() && !obstacle->_surface) Add(*obstacle);
        for (NavBlocker* blocker : root->GetGameObject().GetComponentsInChildren<NavBlocker>())
            if (blocker->IsActiveAndEnabled() && !blocker->_surface) Add(*blocker);
    }
}

void NavMeshSurface::OnDestroy() {
    if (!_registered) return;
    GetWorld().Service<Slot>().surface = nullptr;
    _registered = false;
    GetWorld().RemoveFixedStepSystem(*this);
    for (const Ref<NavAgent>& ref : _agents)
        if (NavAgent* agent = ref.Get()) {
            agent->ClearPath();
            agent->_crowdIndex = -1;
            agent->_surface.Reset();
        }
    for (const Ref<NavObstacle>& ref : _obstacles)
        if (NavObstacle* obstacle = ref.Get()) {
            obstacle->_carved = 0;
            obstacle->_surface.Reset();
        }
    for (const Ref<NavBlocker>& ref : _blockers)
        if (NavBlocker* blocker = ref.Get()) {
            blocker->_crowdIndex = -1;
            blocker->_surface.Reset();
        }
    _agents.clear();
    _obstacles.clear();
    _blockers.clear();
    _crowd.reset();
}

void NavMeshSurface::Build(const NavMeshInput& input) {
    Rebuild([&](NavMesh& mesh) { mesh.Build(input); });
}

void NavMeshSurface::Build(const NavMesh& built) {
    Rebuild([&](NavMesh& mesh) { mesh.CopyFrom(built); });
}

template <class Fill>
void NavMeshSurface::Rebuild(const Fill& fill) {
    _mesh = std::make_unique<NavMesh>(_settings);
    _crowd.reset();
    for (const Ref<NavAgent>& ref : _agents)
        if (NavAgent* agent = ref.Get()) {
            agent->ClearPath();
            agent->_crowdIndex = -1;
        }
    for (const Ref<NavBlocker>& ref : _blockers)
        if (NavBlocker* blocker = ref.Get()) blocker->_crowdIndex = -1;
    fill(*_mesh);
    ResetCrowd();
    for (const Ref<NavAgent>& ref : _agents)
        if (NavAgent* agent = ref.Get()) Place(*agent);
    for (const Ref<NavBlocker>& ref : _blockers)
        if (NavBlocker* blocker = ref.Get()) Place(*blocker);
    for (const Ref<NavObstacle>& ref : _obstacles)
        if (NavObstacle* obstacle = ref.Get()) obstacle->_carved = 0;
    _removed.clear();
    _obstaclesDirty = !_obstacles.empty();
}

void NavMeshSurface::ResetCrowd() {
    if (!_mesh->IsBuilt()) return;
    _crowd.reset(dtAllocCrowd());
    if (!_crowd || !_crowd->init(_settings.maxAgents, _settings.agentRadius, _mesh->Detour()))
        throw Cradlewick::Model::InvalidOperationError("crowd init failed");
    // Works on a copy of the crowd's defaults, so fields not set below keep their values.
    dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
    // Medium quality: mothers walk in a roomy hospital; the sampling is most of the crowd's cost, so
    // only walking agents with another in reach sample (see PushParameters).
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    _crowd->setObstacleAvoidanceParams(0, &avoidance);
    dtQueryFilter* filter = _crowd->getEditableFilter(0);
    filter->setIncludeFlags(NavMesh::kWalkableFlag);
    filter->setExcludeFlags(0);
}

std::optional<Vec3> NavMeshSurface::FindNearestPoint(const Vec3& point, const Vec3& halfExtents) const {
    if (!IsBuilt()) return std::nullopt;
    return _mesh->FindNearestPoint(point, halfExtents);
}

bool NavMeshSurface::IsOnMesh(const Vec3& point, float tolerance) const {
    return IsBuilt() && _mesh->IsOnMesh(point, tolerance);
}

NavPath NavMeshSurface::CalculatePath(const Vec3& from, const Vec3& to) const {
    if (!IsBuilt()) return {};
    return _mesh->FindPath(from, to);
}

// --- agents and obstacles ------------------------------------------------------------------------

void NavMeshSurface::Add(NavAgent& agent) {
    agent._surface = this;
    _agents.emplace_back(&agent);
    // An agent that finds no place stays in _agents, and the next Build tries it again.
    Place(agent);
}

void NavMeshSurface::Remove(NavAgent& agent) {
    if (agent._crowdIndex >= 0 && _crowd) _crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
    agent._still = false;
    agent._lone = LoneWalk{};
    agent._written = {};
    agent._surface.Reset();
    std::erase_if(_agents, [&](const Ref<NavAgent>& ref) { return ref.Raw() == &agent; });
}

void NavMeshSurface::Place(NavAgent& agent) {
    agent._crowdIndex = -1;
    agent._still = false;
    agent._lone = LoneWalk{};
    agent._written = {};
    if (!_crowd) return;
    const auto point = _mesh->FindNearest(agent.GetTransform().Position(), _settings.placementExtents);
    if (!point) return;
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int index = _crowd->addAgent(&point->position.x, &params);
    if (index < 0) return;
    agent._crowdIndex = index;
    agent.GetTransform().SetPosition(_mesh->ToFloor(point->position));
}

void NavMeshSurface::PushParameters(NavAgent& agent, bool force) {
    if (agent._crowdIndex < 0 || !_crowd) return;
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    // The avoidance keeps an agent a radius away from the mesh's edges, which the mesh has already
    // left room for: near its end it would stall short of an end on the edge (a partial path's end,
    // a point by a wall). There it walks straight; collisions still keep agents apart.
    unsigned char flags = kWalkFlags;
    const Vec2 toEnd{agent._end.position.x - crowdAgent->npos[0], agent._end.position.z - crowdAgent->npos[2]};
    const float nearEnd = 2.0f * agent._radius;
    if (agent._walking && glm::dot(toEnd, toEnd) < nearEnd * nearEnd) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    // Standing, she keeps still (the collisions still push her aside); with nobody in reach the sampling
    // would only steer her off the walls, which the mesh already keeps her from.
    if (!agent._walking || Alone(agent)) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    const dtCrowdAgentParams& current = crowdAgent->params;
    if (!force && current.maxSpeed == agent._speed && current.maxAcceleration == agent._acceleration &&
        current.radius == agent._radius && current.height == agent._height && current.updateFlags == flags)
        return;
    const dtCrowdAgentParams params = ParamsOf(agent, flags);
    _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

void NavMeshSurface::GatherCrowd(bool meshChanged) {
    // Where every crowd member stands before the crowd advances: where it looks for neighbours.
    _standing.clear();
    _company.assign(static_cast<std::size_t>(_settings.maxAgents), {});
    for (const Ref<NavAgent>& ref : _agents)
        if (const NavAgent* agent = ref.Get(); agent && agent->_crowdIndex >= 0) {
            const dtCrowdAgent* member = _crowd->getAgent(agent->_crowdIndex);
            _standing.push_back({{member->npos[0], member->npos[1], member->npos[2]}, member->params.height,
                                 agent->_radius, agent->_radius * kQueryRangeRadii, agent->_crowdIndex});
            // A cut through the mesh is the crowd's to check for everyone.
            _company[static_cast<std::size_t>(agent->_crowdIndex)].quiet = !meshChanged && Quiet(*agent);
        }
    for (const Ref<NavBlocker>& ref : _blockers)
        if (const NavBlocker* blocker = ref.Get(); blocker && blocker->_crowdIndex >= 0) {
            const dtCrowdAgent* member = _crowd->getAgent(blocker->_crowdIndex);
            _standing.push_back({{member->npos[0], member->npos[1], member->npos[2]}, member->params.height,
                                 member->params.radius, member->params.collisionQueryRange, blocker->_crowdIndex});
        }
    for (const Standing& member : _standing) _company[static_cast<std::size_t>(member.index)].before = member.position;
    FindCompany();
    for (const Ref<NavAgent>& ref : _agents)
        if (const NavAgent* agent = ref.Get(); agent && agent->_crowdIndex >= 0) {
            Company& company = _company[static_cast<std::size_t>(agent->_crowdIndex)];
            company.calm = company.quiet && agent->_still;
            company.lone = !meshChanged && !company.met && Lone(*agent);
        }
    FindCalm();
}

void NavMeshSurface::FindCompany() {
    // As the crowd picks neighbours: within the query range across, overlapping in height. Sorted from
    // west to east, each member is compared only with those east of her within the farthest reach.
    _meetings.clear();
    float reach = 0.0f;
    for (const Standing& member : _standing) {
        _company[static_cast<std::size_t>(member.index)].alone = true;
        reach = std::max(reach, member.range);
    }
    reach += kCompanyMargin;
    std::sort(_standing.begin(), _standing.end(), [](const Standing& a, const Standing& b) {
        return a.position.x != b.position.x ? a.position.x < b.position.x : a.index < b.index;
    });
    for (std::size_t i = 0; i < _standing.size(); ++i) {
        const Standing& a = _standing[i];
        for (std::size_t j = i + 1; j < _standing.size() && _standing[j].position.x - a.position.x <= reach; ++j) {
            const Standing& b = _standing[j];
            const float dy = std::abs(b.position.y - a.position.y), reachY = (a.height + b.height) * 0.5f;
            if (dy >= reachY + kCompanyMargin) continue;
            const float dx = b.position.x - a.position.x, dz = b.position.z - a.position.z;
            const float distanceSq = dx * dx + dz * dz;
            if (dy < reachY) {
                if (distanceSq <= a.range * a.range) _company[static_cast<std::size_t>(a.index)].alone = false;
                if (distanceSq <= b.range * b.range) _company[static_cast<std::size_t>(b.index)].alone = false;
            }
            const float meet = std::max(a.range, b.range) + kCompanyMargin;
            const float touch = a.radius + b.radius + kCompanyMargin;
            if (distanceSq > meet * meet) continue;
            _meetings.push_back({static_cast<int>(i), static_cast<int>(j), distanceSq < touch * touch});
            _company[static_cast<std::size_t>(a.index)].met = _company[static_cast<std::size_t>(b.index)].met = true;
        }
    }
}

void NavMeshSurface::FindCalm() {
    // A calm member stays where she is through the crowd's step only while everyone she may meet stays
    // too: one member moved (or pushed) by the crowd takes the calm of all within its reach, and so on.
    bool changed = true;
    while (changed) {
        changed = false;
        for (const Meeting& meeting : _meetings) {
            Company& a = _company[static_cast<std::size_t>(_standing[static_cast<std::size_t>(meeting.first)].index)];
            Company& b = _company[static_cast<std::size_t>(_standing[static_cast<std::size_t>(meeting.second)].index)];
            if (a.calm == b.calm && !meeting.touching) continue;
            if (a.calm || b.calm) changed = true;
            a.calm = b.calm = false;
        }
    }
}

bool NavMeshSurface::Alone(const NavAgent& agent) const {
    // Between steps (a speed set by the game) this step's answer stands.
    return agent._crowdIndex >= 0 && static_cast<std::size_t>(agent._crowdIndex) < _company.size() &&
           _company[static_cast<std::size_t>(agent._crowdIndex)].alone;
}

bool NavMeshSurface::Lone(const NavAgent& agent) const {
    // Walking a path the crowd holds whole: it has nothing to plan for her.
    if (!agent._walking) return false;
    const dtCrowdAgent* member = _crowd->getAgent(agent._crowdIndex);
    return member->state == DT_CROWDAGENT_STATE_WALKING && member->targetState == DT_CROWDAGENT_TARGET_VALID &&
           member->corridor.getLastPoly() == member->targetRef;
}

bool NavMeshSurface::Quiet(const NavAgent& agent) const {
    // Standing with nothing of her own to move her: no velocity to integrate, none asked for, no path
    // to follow (her corridor cut down to the polygon she stands on). Only a neighbour can then move her.
    if (agent._crowdIndex < 0 || agent._walking) return false;
    const dtCrowdAgent* member = _crowd->getAgent(agent._crowdIndex);
    const auto zero = [](const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; };
    return member->state == DT_CROWDAGENT_STATE_WALKING && member->targetState == DT_CROWDAGENT_TARGET_NONE &&
           member->corridor.getPathCount() == 1 && zero(member->vel) && zero(member->dvel);
}

void NavMeshSurface::Add(NavBlocker& blocker) {
    blocker._surface = this;
    blocker._hasLast = false;
    _blockers.emplace_back(&blocker);
    Place(blocker);
}

void NavMeshSurface::Remove(NavBlocker& blocker) {
    if (blocker._crowdIndex >= 0 && _crowd) _crowd->removeAgent(blocker._crowdIndex);
    blocker._crowdIndex = -1;
    blocker._surface.Reset();
    std::erase_if(_blockers, [&](const Ref<NavBlocker>& ref) { return ref.Raw() == &blocker; });
}

void NavMeshSurface::Place(NavBlocker& blocker) {
    blocker._crowdIndex = -1;
    if (!_crowd) return;
    const auto point = _mesh->FindNearest(blocker.GetTransform().Position(), _settings.placementExtents);
    if (!point) return;
    const dtCrowdAgentParams params = ParamsOf(blocker);
    blocker._crowdIndex = _crowd->addAgent(&point->position.x, &params);
}

void NavMeshSurface::FollowBlocker(NavBlocker& blocker, float deltaTime) {
    const Vec3 position = blocker.GetTransform().Position();
    blocker._velocity = blocker._hasLast && deltaTime > 0.0f ? (position - blocker._lastPosition) / deltaTime : Vec3{0.0f};
    if (blocker._heading) blocker._velocity = *blocker._heading;
    blocker._velocity.y = 0.0f;
    blocker._lastPosition = position;
    blocker._hasLast = true;
    blocker._unyielding.clear();
    if (blocker._crowdIndex < 0) {
        Place(blocker);
        if (blocker._crowdIndex < 0) return;
    }
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(blocker._crowdIndex);
    // Still over the polygon it stood on, within half a climb of it: that polygon is the nearest, as
    // a search would find it, and far cheaper.
    std::optional<NavPoint> point;
    float height = 0.0f;
    const dtPolyRef standing = blocker._parked ? 0 : crowdAgent->corridor.getFirstPoly();
    if (standing && dtStatusSucceed(_mesh->Query()->getPolyHeight(standing, &position.x, &height)) &&
        std::abs(height - position.y) <= 0.5f * _settings.agentMaxClimb)
        point = NavPoint{{position.x, height, position.z}, standing};
    else
        point = _mesh->FindNearest(position, _settings.placementExtents);
    blocker._parked = !point;
    if (!point) {
        // Off the mesh: parked far below it, where no agent meets it.
        crowdAgent->npos[1] = -1e6f;
        dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
        return;
    }
    // Its local boundary is left as it is: only the avoidance reads one, and a blocker does not avoid.
    crowdAgent->corridor.reset(point->poly, &point->position.x);
    // Where the object really stands (the mesh keeps a radius from walls; a body need not).
    dtVset(crowdAgent->npos, position.x, point->position.y, position.z);
    const dtCrowdAgentParams& current = crowdAgent->params;
    if (current.radius != blocker._radius || current.height != blocker._height) {
        const dtCrowdAgentParams params = ParamsOf(blocker);
        _crowd->updateAgentParameters(blocker._crowdIndex, &params);
    }
    dtVcopy(crowdAgent->vel, &blocker._velocity.x);
    dtVcopy(crowdAgent->dvel, &blocker._velocity.x);
    dtVcopy(crowdAgent->nvel, &blocker._velocity.x);
    _crowd->requestMoveVelocity(blocker._crowdIndex, &blocker._velocity.x);
}

void NavMeshSurface::PushOutOfBlockers(NavAgent& agent, float deltaTime) {
    if (agent._crowdIndex < 0 || _blockers.empty()) return;
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    const dtQueryFilter* filter = _crowd->getFilter(0);
    for (const Ref<NavBlocker>& ref : _blockers) {
        NavBlocker* blocker = ref.Get();
        if (!blocker || blocker->_crowdIndex < 0 || blocker->_parked) continue;
        const Vec3 at = blocker->_lastPosition;
        const float reach = agent._radius + blocker->_radius;
        // Where it stands and where it will stand by the end of the step, so a body walking into an
        // agent does not overlap her before the next step pushes her.
        for (const Vec3& centre : {at, at + blocker->_velocity * deltaTime}) {
            Vec2 away{crowdAgent->npos[0] - centre.x, crowdAgent->npos[2] - centre.z};
            const float distance = glm::length(away);
            if (distance >= reach) continue;
            if (distance < 1e-4f) {
                // Right on top: aside, across the blocker's way (or along +x when it stands still).
                const Vec2 way{blocker->_velocity.x, blocker->_velocity.z};
                away = glm::length(way) > 1e-4f ? Vec2{-way.y, way.x} / glm::length(way) : Vec2{1.0f, 0.0f};
            } else {
                away /= distance;
            }
            const float target[3] = {centre.x + away.x * reach, crowdAgent->npos[1], centre.z + away.y * reach};
            crowdAgent->corridor.movePosition(target, _mesh->Query(), filter);
            dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
        }
        // The mesh ended before she was clear: the blocker's mover has to stop at her.
        for (const Vec3& centre : {at, at + blocker->_velocity * deltaTime})
            if (glm::length(Vec2{crowdAgent->npos[0] - centre.x, crowdAgent->npos[2] - centre.z}) < reach - 1e-3f) {
                blocker->_unyielding.push_back({{crowdAgent->npos[0], at.y, crowdAgent->npos[2]}, agent._radius});
                break;
            }
    }
}

void NavMeshSurface::Add(NavObstacle& obstacle) {
    obstacle._surface = this;
    _obstacles.emplace_back(&obstacle);
    _obstaclesDirty = true;
}

void NavMeshSurface::Remove(NavObstacle& obstacle) {
    // Only a footprint really cut needs removing. One switched on and off between two steps still
    // has handle 0 and leaves the mesh untouched.
    if (obstacle._carved != 0) _removed.push_back(obstacle._carved);
    obstacle._carved = 0;
    obstacle._surface.Reset();
    std::erase_if(_obstacles, [&](const Ref<NavObstacle>& ref) { return ref.Raw() == &obstacle; });
    _obstaclesDirty = true;
}

bool NavMeshSurface::ApplyObstacles() {
    if (!_obstaclesDirty) return false;
    _obstaclesDirty = false;
    for (NavObstacleRef removed : _removed) _mesh->RemoveObstacle(removed);
    _removed.clear();
    for (const Ref<NavObstacle>& ref : _obstacles) {
        NavObstacle* obstacle = ref.Get();
        if (!obstacle || obstacle->_carved != 0) continue;
        const Transform& t = obstacle->GetTransform();
        const Vec3 half = glm::abs(obstacle->_size * t.LossyScale()) * 0.5f;
        obstacle->_carved = _mesh->AddBoxObstacle(t.TransformPoint(obstacle->_center), half, YawOf(t.Forward()));
    }
    return _mesh->ApplyObstacleChanges();
}

void NavMeshSurface::Replan(NavAgent& agent) {
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    // Standing where the mesh was just cut away: onto the nearest point left, as a placement would.
    if (!_mesh->Query()->isValidPolyRef(crowdAgent->corridor.getFirstPoly(), &_mesh->Filter())) {
        const auto point = _mesh->FindNearest({crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]},
                                              _settings.placementExtents);
        if (point) {
            crowdAgent->corridor.reset(point->poly, &point->position.x);
            dtVcopy(crowdAgent->npos, &point->position.x);
            crowdAgent->boundary.reset();
        }
    }
    if (!agent.SetDestination(agent._destination)) agent.ClearPath();
}

// --- the step --------------------------------------------------------------------------------------

void NavMeshSurface::FixedStep(float fixedDeltaTime) {
    if (!IsBuilt() || !_crowd) return;
    ++_steps;
    // A cut through the mesh may take away a walking agent's end or her way: she plans again, her
    // destination mapped onto the mesh as it is now (the crowd's own recovery looks only a little way
    // around a lost end and may pick one across the room).
    const bool meshChanged = ApplyObstacles();
    if (meshChanged)
        for (const Ref<NavAgent>& ref : _agents)
            if (NavAgent* agent = ref.Get(); agent && agent->_walking && agent->_crowdIndex >= 0) Replan(*agent);
    for (const Ref<NavBlocker>& ref : _blockers)
        if (NavBlocker* blocker = ref.Get()) FollowBlocker(*blocker, fixedDeltaTime);
    GatherCrowd(meshChanged);
    for (const Ref<NavAgent>& ref : _agents)
        if (NavAgent* agent = ref.Get()) PushParameters(*agent, false);
    StepCrowd(fixedDeltaTime);
    for (const Ref<NavAgent>& ref : _agents)
        if (NavAgent* agent = ref.Get()) PushOutOfBlockers(*agent, fixedDeltaTime);
    for (const Ref<NavAgent>& ref : _agents)
        if (NavAgent* agent = ref.Get()) AfterCrowdStep(*agent, fixedDeltaTime);
}

void NavMeshSurface::StepCrowd(float deltaTime) {
    // Calm members are left out of the crowd's update, which would only put them back where they stand.
    // The crowd skips inactive slots: theirs are inactive for the update alone, so no agent can be added
    // into one (addAgent takes the first inactive slot) while they are out.
    const dtQueryFilter& filter = *_crowd->getFilter(0);
    _outside.clear();
    _loners.clear();
    for (const Ref<NavAgent>& ref : _agents)
        if (NavAgent* agent = ref.Get(); agent && agent->_crowdIndex >= 0) {
            const Company& company = _company[static_cast<std::size_t>(agent->_crowdIndex)];
            if (company.calm || company.lone) _outside.push_back(agent->_crowdIndex);
            if (company.lone)
                _loners.push_back(agent);
            else
                agent->_lone.Rejoin(*_crowd->getEditableAgent(agent->_crowdIndex), *_mesh->Query(), filter);
        }
    for (int index : _outside) _crowd->getEditableAgent(index)->active = false;
    _crowd->update(deltaTime, nullptr);
    for (int index : _outside) _crowd->getEditableAgent(index)->active = true;
    for (NavAgent* agent : _loners)
        agent->_lone.Step(*_crowd->getEditableAgent(agent->_crowdIndex), *_mesh->Query(), filter, deltaTime);
}

void NavMeshSurface::AfterCrowdStep(NavAgent& agent, float deltaTime) {
    if (agent._crowdIndex < 0) return;
    agent.InvalidateCorners();
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    const Company& company = _company[static_cast<std::size_t>(agent._crowdIndex)];
    agent._still = company.quiet && crowdAgent->npos[0] == company.before.x && crowdAgent->npos[1] == company.before.y &&
                   crowdAgent->npos[2] == company.before.z;
    if (agent._walking) {
        if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID) {
            agent._crowdHasPath = true;
            // A re-plan (around a new obstacle) may no longer reach the end.
            if (crowdAgent->corridor.getLastPoly() != crowdAgent->targetRef) agent._status = NavPathStatus::Partial;
        } else if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            agent.ClearPath();
        }
        CheckArrival(agent);
    }
    WriteBack(agent, deltaTime);
}

void NavMeshSurface::CheckArrival(NavAgent& agent) {
    if (!agent._walking || agent.FarFromEnd(std::max(agent._stoppingDistance, NavAgent::kArrivalSnap))) return;
    const float remaining = agent.RemainingDistance();
    if (remaining <= agent._stoppingDistance)
        StopAt(agent, false);
    else if (remaining <= NavAgent::kArrivalSnap)
        StopAt(agent, true);
}

void NavMeshSurface::StopAt(NavAgent& agent, bool snapToEnd) {
    // The crowd drops its corridor once it has no target: the rest of the path is kept here.
    agent._planned = agent.Corners();
    agent._crowdHasPath = false;
    _crowd->resetMoveTarget(agent._crowdIndex);
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    if (snapToEnd) {
        // movePosition slides along the mesh rather than jumping, so position and corridor stay
        // consistent. The crowd keeps npos separately, so the result is copied there.
        crowdAgent->corridor.movePosition(&agent._end.position.x, _mesh->Query(), _crowd->getFilter(0));
        dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
        const Vec3 end = _mesh->ToFloor({crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]});
        // Start and end coincide, leaving a path of length zero.
        agent._planned = {end, end};
    }
    Halt(agent);
    agent._walking = false;
    agent.InvalidateCorners();
}

// Without a target the crowd only brakes at the agent's acceleration, so leftover velocity would
// carry it past the stop. WriteBack then also sees no speed and keeps the facing.
void NavMeshSurface::Halt(NavAgent& agent) {
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
}

void NavMeshSurface::WriteBack(NavAgent& agent, float deltaTime) {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    Transform& transform = agent.GetTransform();
    // Most agents on the mesh stand still: the floor height found for them last time still holds.
    NavAgent::Written& written = agent._written;
    const NavPolyRef poly = crowdAgent->corridor.getFirstPoly();
    const bool same = written.valid && written.poly == poly && written.generation == _mesh->Generation() &&
                      std::memcmp(written.position, crowdAgent->npos, sizeof written.position) == 0 &&
                      written.changes == transform.ChangeCount();
    if (!same) {
        transform.SetPosition(_mesh->ToFloor({crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]}, poly,
                                             agent._floorHint));
        written.valid = true;
        written.poly = poly;
        written.generation = _mesh->Generation();
        std::memcpy(written.position, crowdAgent->npos, sizeof written.position);
        written.changes = transform.ChangeCount();
    }
    if (!agent._updateRotation) return;
    const Vec2 velocity{crowdAgent->vel[0], crowdAgent->vel[2]};
    if (glm::dot(velocity, velocity) < kTurnMinSpeed * kTurnMinSpeed) return;
    const float current = YawOf(transform.Forward());
    const float turn = WrapDegrees(Atan2(velocity.x, velocity.y) * kRadToDeg - current);
    const float maxTurn = agent._angularSpeed * deltaTime;
    transform.SetRotation(FromEuler({0.0f, current + std::clamp(turn, -maxTurn, maxTurn), 0.0f}));
}

}  // namespace Engine
