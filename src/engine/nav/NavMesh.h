#pragma once
// NavMesh: a tiled Recast/Detour navigation mesh with a tile cache, so that obstacles can be cut out
// and put back by rebuilding only the tiles they touch. Not a component: NavMeshSurface owns one per
// world and agents use it through the surface; benchmarks use it alone.
//
// Build() rasterises every floor rectangle, marks each furniture footprint unwalkable, erodes the
// walkable area by the agent radius (so the mesh is where an agent's centre may stand) and builds all
// tiles at once. Queries are legal only once built; before that they find nothing.
//
// Heights: the mesh lies about one cell height above the floor it was built from. Points handed out by
// this class (nearest points, path corners) are put back on the floor of the input rectangle under
// them, so callers see the heights they built the level with.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshInput.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;
struct dtNavMeshParams;
struct dtTileCacheParams;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace Engine {

using NavPolyRef = std::uint32_t;
using NavObstacleRef = std::uint32_t;

enum class NavPathStatus {
    Complete,  // reaches the destination (as mapped onto the mesh)
    Partial,   // ends at the reachable point nearest the destination
    Invalid,   // no path: start or destination not on the mesh, or no path asked for
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;  // start and end included; empty when invalid
    float Length() const;
};

// What the mesh learnt of one polygon for FloorHeightAt: the only floor rectangle that reaches under
// it, so that points on it need not be looked up among every floor. A walker keeps one for the
// polygon she stands on; it goes stale by itself when the mesh is rebuilt or cut.
struct NavFloorHint {
    NavPolyRef poly = 0;
    std::uint32_t generation = 0;
    Vec2 min{0.0f}, max{0.0f};  // around the polygon
    int floor = -1;              // -1: more than one floor or none
};

struct NavPoint {
    Vec3 position;  // on the mesh (mesh height)
    NavPolyRef poly = 0;
};

class NavMesh {
public:
    static constexpr int kMaxPathPolys = 256;
    static constexpr unsigned short kWalkableFlag = 1;

    explicit NavMesh(const NavMeshSettings& settings = {});
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    // Builds (or rebuilds) the whole mesh; every obstacle is dropped. Throws
    // Cradlewick::Model::InvalidOperationError if Recast cannot build it (e.g. too many tiles).
    void Build(const NavMeshInput& input);
    // Becomes a copy of `built` as it was built (obstacles not carried over), its tiles copied rather
    // than built again; with other settings than this mesh's it builds from `built`'s input instead.
    void CopyFrom(const NavMesh& built);
    const NavMeshInput& Input() const { return _input; }
    bool IsBuilt() const { return _navMesh != nullptr; }
    const NavMeshSettings& Settings() const { return _settings; }
    int TileCount() const;

    // The nearest point on the mesh within `halfExtents` of `point` (mesh height), if any.
    std::optional<NavPoint> FindNearest(const Vec3& point, const Vec3& halfExtents) const;
    // The same, at floor height.
    std::optional<Vec3> FindNearestPoint(const Vec3& point, const Vec3& halfExtents) const;
    // Whether `point` stands on the mesh: a mesh point lies within `tolerance` of it horizontally (and
    // within two cell heights plus the climb vertically).
    bool IsOnMesh(const Vec3& point, float tolerance = 0.05f) const;

    // The path from `from` (mapped within the placement extents) to `to` (within the destination
    // extents), corners at floor height.
    NavPath FindPath(const Vec3& from, const Vec3& to) const;
    // The same from a known start point on the mesh; `endOnMesh` receives the path's end point on
    // the mesh and its polygon (for handing it to the crowd).
    NavPath FindPath(const NavPoint& start, const Vec3& to, NavPoint* endOnMesh) const;
    // Corners along an existing polygon corridor (at floor height), appended to `corners`.
    void StraightPath(const Vec3& start, const Vec3& end, const NavPolyRef* polys, int polyCount,
                      std::vector<Vec3>& corners) const;

    // Obstacles: a box footprint (turned by yaw degrees) cut out of the mesh. Changes take effect at
    // the next ApplyObstacleChanges(). Add returns 0 when the obstacle store is full.
    NavObstacleRef AddBoxObstacle(const Vec3& center, const Vec3& halfExtents, float yawDegrees);
    void RemoveObstacle(NavObstacleRef obstacle);
    // Rebuilds the tiles touched by obstacle changes; returns whether any were pending.
    bool ApplyObstacleChanges();

    // The floor height under a point of the mesh (the input rectangle containing it nearest below).
    float FloorHeightAt(const Vec3& meshPoint) const;
    Vec3 ToFloor(const Vec3& meshPoint) const { return {meshPoint.x, FloorHeightAt(meshPoint), meshPoint.z}; }
    // The same for a point on polygon `poly`, through (and refreshing) a hint about that polygon.
    Vec3 ToFloor(const Vec3& meshPoint, NavPolyRef poly, NavFloorHint& hint) const;
    // Counts builds and cuts: a floor height found before stands while it is the same.
    std::uint32_t Generation() const { return _generation; }

    // Detour objects for the crowd (owned here; valid while built, replaced by the next Build).
    dtNavMesh* Detour() const { return _navMesh.get(); }
    dtNavMeshQuery* Query() const { return _query.get(); }
    const dtQueryFilter& Filter() const { return *_filter; }

private:
    struct NavMeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    struct TileCacheDeleter {
        void operator()(dtTileCache* cache) const;
    };

    // A floor rectangle as the height look-ups test it: its turn and, around it, a box on x-z.
    struct FloorFrame {
        float cos = 1.0f, sin = 0.0f;
        Vec2 min{0.0f}, max{0.0f};
    };

    void Clear();
    bool Prepare(const NavMeshInput& input);  // bounds and floors; false when there is nothing to build
    void Init(const dtTileCacheParams& cacheParams, const dtNavMeshParams& meshParams);
    void InitQuery();
    void BuildTile(int tx, int ty);
    bool InsideFloor(std::size_t floor, float x, float z) const;
    void Learn(NavPolyRef poly, NavFloorHint& hint) const;

    NavMeshSettings _settings;
    NavMeshInput _input;
    std::vector<FloorFrame> _floorFrames;  // one per input floor
    std::uint32_t _generation = 0;         // counts builds and cuts: polygons' identities change then
    Vec3 _boundsMin{0.0f}, _boundsMax{0.0f};
    int _tilesX = 0, _tilesZ = 0;
    bool _obstaclesChanged = false;
    std::unique_ptr<dtTileCacheAlloc> _alloc;
    std::unique_ptr<dtTileCacheCompressor> _compressor;
    std::unique_ptr<dtTileCacheMeshProcess> _meshProcess;
    std::unique_ptr<dtQueryFilter> _filter;
    // The tile cache refers to the allocator, compressor and process above, the query to the mesh:
    // declared after them so it goes first.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> _navMesh;
    std::unique_ptr<dtTileCache, TileCacheDeleter> _tileCache;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
};

}  // namespace Engine
