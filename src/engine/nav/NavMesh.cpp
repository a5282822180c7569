/*
 * Turns floor rectangles and furniture boxes into a tiled Detour mesh and answers nearest-point,
 * path and floor-height questions on it. Build goes through Prepare (bounds and tile counts), Init
 * (empty stores), BuildTile (eroded layers put into the tile cache), the cache's own meshing of
 * those layers, and last InitQuery; CopyFrom takes the same road but copies finished tiles.
 * Obstacle changes wait in the tile cache until ApplyObstacleChanges cuts them. Clear and the cuts
 * raise _generation, which is how a NavFloorHint is known to be stale. Path corners leave through
 * ToFloor, which swaps mesh height for floor height.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "base/Errors.h"

namespace Engine {

namespace {

// BuildTile drops the layers of a tile past this many, and the tile limits in Prepare and Build
// are multiplied by it, so raising it lowers how large a level may be.
constexpr int kMaxLayersPerTile = 4;
// A search that uses up its nodes still returns the way to the best polygon it reached, which
// FindPath then reports as Partial.
constexpr int kMaxQueryNodes = 2048;
// In cells: how far a simplified outline may stray from the traced one.
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kPi = 3.14159265358979f;

// Tiles are small and built once; storing them uncompressed is faster than compressing.
struct CopyCompressor final : dtTileCacheCompressor {
    // A copy never grows, so the input size is bound enough.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Polygons whose flags are 0 are never passable: every walkable polygon gets the walkable flag.
struct WalkableFlags final : dtTileCacheMeshProcess {
    // The tile cache calls this for each mesh tile it makes, at the first build and again after an
    // obstacle cut, so recut tiles get their flags too. Without the flag the query filter would
    // pass over the polygon.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? NavMesh::kWalkableFlag : 0;
    }
};

// The cosine and sine of a turn by yaw degrees: one place for the turns below and the floors' frames.
Vec2 CosSinOf(float yawDegrees) {
    const float a = yawDegrees * kPi / 180.0f;
    return {std::cos(a), std::sin(a)};
}

// Local (x, z) turned by yaw degrees about y, as transforms turn: +90 takes +z to +x.
Vec2 Turn(const Vec2& local, float yawDegrees) {
    const Vec2 cs = CosSinOf(yawDegrees);
    const float c = cs.x, s = cs.y;
    return {local.x * c + local.y * s, -local.x * s + local.y * c};
}

// The four corners of a turned rectangle on the x-z plane, wound so that the face points up.
void Corners(const Vec3& center, const Vec2& size, float yaw, float y, float out[12]) {
    const Vec2 h = size * 0.5f;
    // The order goes once round the rectangle: BuildTile splits it into triangles 0-1-2 and 0-2-3
    // and hands the same four points to rcMarkConvexPolyArea as one polygon.
    const Vec2 local[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = Turn(local[i], yaw);
        out[i * 3 + 0] = center.x + p.x;
        out[i * 3 + 1] = y;
        // A Vec2 on the ground plane keeps z in its y.
        out[i * 3 + 2] = center.z + p.y;
    }
}

// The upright x-z box around what Corners wrote. A 4 by 2 rectangle turned by 90 degrees gives a
// box 2 wide in x and 4 deep in z.
void FootprintBounds(const float corners[12], float& minX, float& maxX, float& minZ, float& maxZ) {
    minX = maxX = corners[0];
    minZ = maxZ = corners[2];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i * 3]);
        maxX = std::max(maxX, corners[i * 3]);
        minZ = std::min(minZ, corners[i * 3 + 2]);
        maxZ = std::max(maxZ, corners[i * 3 + 2]);
    }
}

// The smallest power of two not below v, and 1 for v of 1 or less. Past 2^30 the shift would
// overflow; the tile limit in Prepare keeps v at 16384 or less.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds up, so it is exact for the powers of two that NextPow2 returns: 64 gives 6.
int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// Makes a stateless deleter of one of Recast's free functions, so that the unique_ptrs in
// BuildTile release their buffers when a later step throws.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};

}  // namespace

// Sums the straight pieces in three dimensions. A path without corners measures 0, so look at the
// status before taking 0 for "already there".
float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// The deleters are defined here because the header merely declares the Detour types, and these
// must go back through Detour's own free functions.
void NavMesh::NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void NavMesh::TileCacheDeleter::operator()(dtTileCache* cache) const { dtFreeTileCache(cache); }

NavMesh::NavMesh(const NavMeshSettings& settings)
    : _settings(settings),
      _alloc(std::make_unique<dtTileCacheAlloc>()),
      _compressor(std::make_unique<CopyCompressor>()),
      _meshProcess(std::make_unique<WalkableFlags>()),
      _filter(std::make_unique<dtQueryFilter>()) {
    // A polygon passes if it shares a bit with the include flags and none with the exclude flags,
    // which leaves those that WalkableFlags marked.
    _filter->setIncludeFlags(kWalkableFlag);
    _filter->setExcludeFlags(0);
}

// Defaulted here, where the types behind the unique_ptrs are complete.
NavMesh::~NavMesh() = default;

// Back to the unbuilt state. The query points into the mesh, so it goes first. Raising the
// generation makes hints about the old polygons stale, even if a new polygon gets the same
// reference. _input stays until Prepare replaces it.
void NavMesh::Clear() {
    ++_generation;
    _floorFrames.clear();
    _query.reset();
    _tileCache.reset();
    _navMesh.reset();
    _tilesX = _tilesZ = 0;
    _obstaclesChanged = false;
}

int NavMesh::TileCount() const { return _tilesX * _tilesZ; }

void NavMesh::Build(const NavMeshInput& input) {
    using Cradlewick::Model::InvalidOperationError;
    if (!Prepare(input)) return;

    const NavMeshSettings& s = _settings;
    // A polygon reference has 32 bits, and Detour wants at least 10 of them for its reuse counter,
    // so tile and polygon indices share 22. With 3 by 5 tiles of 4 layers, 60 rounds up to 64
    // slots, which is 6 bits and leaves 16, or 65536 polygons a tile. At the limit of 14 tile
    // bits, 8 remain: 256 polygons.
    const int tileBits = Log2(NextPow2(_tilesX * _tilesZ * kMaxLayersPerTile));
    if (tileBits > 14) throw InvalidOperationError("navigation mesh has too many tiles");

    dtTileCacheParams cacheParams{};
    // Vec3 is handed to Detour as three floats in a row, here and in the queries. Cache and mesh
    // need the same origin and tile width, or the layers would be meshed in the wrong place.
    dtVcopy(cacheParams.orig, &_boundsMin.x);
    cacheParams.cs = s.cellSize;
    cacheParams.ch = s.cellHeight;
    cacheParams.width = s.tileSize;
    cacheParams.height = s.tileSize;
    // These three are in world units; BuildTile turns the same settings into whole cells for
    // Recast.
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentMaxClimb;
    cacheParams.maxSimplificationError = kMaxSimplificationError;
    cacheParams.maxTiles = _tilesX * _tilesZ * kMaxLayersPerTile;
    cacheParams.maxObstacles = s.maxObstacles;
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, &_boundsMin.x);
    meshParams.tileWidth = s.tileSize * s.cellSize;
    meshParams.tileHeight = s.tileSize * s.cellSize;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    Init(cacheParams, meshParams);

    // The layers of a tile must be in the cache before buildNavMeshTilesAt meshes that tile. A
    // place without layers yields no mesh tile and is no error.
    for (int tz = 0; tz < _tilesZ; ++tz)
        for (int tx = 0; tx < _tilesX; ++tx) BuildTile(tx, tz);
    for (int tz = 0; tz < _tilesZ; ++tz)
        for (int tx = 0; tx < _tilesX; ++tx)
            if (dtStatusFailed(_tileCache->buildNavMeshTilesAt(tx, tz, _navMesh.get())))
                throw InvalidOperationError("navmesh tile build failed");
    // Comes last: look-ups test _query, so they find nothing while a build is under way or after
    // one that threw.
    InitQuery();
}

void NavMesh::CopyFrom(const NavMesh& built) {
    using Cradlewick::Model::InvalidOperationError;
    // Prepare clears this mesh first, which would destroy the source.
    if (&built == this) return;
    // Cell size, agent radius and the like are baked into the tiles, so tiles made with other
    // settings cannot be taken over.
    if (!(built._settings == _settings)) {
        const NavMeshInput input = built._input;
        Build(input);
        return;
    }
    // Prepare runs even when the source is unbuilt: this mesh then ends up cleared, holding the
    // source's input.
    if (!Prepare(built._input) || !built.IsBuilt()) return;
    // The same parameters give the same split of reference bits, without which equal slots would
    // not mean equal references.
    Init(*built._tileCache->getParams(), *built._navMesh->getParams());
    // Both stores hand out their slots in index order, so adding the tiles in index order gives every
    // tile and polygon the identity it has in `built`, as a second build would.
    for (int i = 0; i < built._tileCache->getTileCount(); ++i) {
        const dtCompressedTile* tile = built._tileCache->getTile(i);
        // A slot without a header is free.
        if (!tile->header || !tile->data) continue;
        // Allocated by dtAlloc because the cache, once it owns the block, releases it with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        if (!data) throw InvalidOperationError("tile copy failed");
        std::memcpy(data, tile->data, static_cast<std::size_t>(tile->dataSize));
        // The flag passes the block to the cache when the call succeeds; after a failure it is
        // still ours to free.
        if (dtStatusFailed(_tileCache->addTile(data, tile->dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            throw InvalidOperationError("tile cache full");
        }
    }
    const dtNavMesh& mesh = *built._navMesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile->header || !tile->data) continue;
        // The mesh links its tiles anew as they are added: the copy's links are its own.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        if (!data) throw InvalidOperationError("tile copy failed");
        std::memcpy(data, tile->data, static_cast<std::size_t>(tile->dataSize));
        // Ownership passes as with the cache tiles above. The 0 asks for the next free slot
        // instead of a particular one.
        if (dtStatusFailed(_navMesh->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            throw InvalidOperationError("navmesh tile copy failed");
        }
    }
    InitQuery();
}

// Clears the mesh, takes over the input and derives from it the floor frames, the bounds and the
// tile counts. Without floors it returns false and the mesh stays unbuilt; too large a level
// throws.
bool NavMesh::Prepare(const NavMeshInput& input) {
    Clear();
    _input = input;
    if (_input.floors.empty()) return false;
    const NavMeshSettings& s = _settings;
    // The turn back into each floor's frame and the box around it (with the look-ups' margin), once.
    for (const NavFloorArea& floor : _input.floors) {
        FloorFrame frame;
        const Vec2 cs = CosSinOf(-floor.yaw);  // as Turn by -yaw takes a point into the floor's frame
        frame.cos = cs.x;
        frame.sin = cs.y;
        float corners[12];
        // Two cells on the size are one on each side, the margin InsideFloor allows. With cells of
        // 0.3 a floor 4 wide is boxed as 4.6.
        Corners(floor.center, floor.size + Vec2{2.0f * s.cellSize}, floor.yaw, floor.center.y, corners);
        float minX, maxX, minZ, maxZ;
        FootprintBounds(corners, minX, maxX, minZ, maxZ);
        constexpr float kSlack = 1e-3f;  // the turn there and back may round apart
        frame.min = {minX - kSlack, minZ - kSlack};
        frame.max = {maxX + kSlack, maxZ + kSlack};
        _floorFrames.push_back(frame);
    }
    // Starts inside out, so that the first floor sets both ends.
    _boundsMin = Vec3(std::numeric_limits<float>::max());
    _boundsMax = Vec3(std::numeric_limits<float>::lowest());
    for (const NavFloorArea& floor : _input.floors) {
        float corners[12];
        Corners(floor.center, floor.size, floor.yaw, floor.center.y, corners);
        float minX, maxX, minZ, maxZ;
        FootprintBounds(corners, minX, maxX, minZ, maxZ);
        // The bounds come from the floors alone: furniture standing beyond them does not enlarge
        // the grid.
        _boundsMin = glm::min(_boundsMin, Vec3{minX, floor.center.y, minZ});
        _boundsMax = glm::max(_boundsMax, Vec3{maxX, floor.center.y, maxZ});
    }
    // One cell of room below the lowest floor, the agent's height above the highest.
    _boundsMin.y -= s.cellHeight;
    _boundsMax.y += s.agentHeight + s.cellHeight;

    // Counted in double first: floors far apart (or not finite) would overflow the grid's int counts.
    const double tileWidth = static_cast<double>(s.cellSize) * s.tileSize;
    const double tilesAcross = std::ceil((static_cast<double>(_boundsMax.x) - _boundsMin.x) / tileWidth);
    const double tilesDown = std::ceil((static_cast<double>(_boundsMax.z) - _boundsMin.z) / tileWidth);
    // Written as "not within the limit" so that NaN, which fails every comparison, throws as well.
    // 64 by 64 tiles with 4 layers make exactly 16384 and pass; 65 by 64 make 16640 and throw.
    if (!(tilesAcross * tilesDown * kMaxLayersPerTile <= double{1 << 14}))
        throw Cradlewick::Model::InvalidOperationError("navigation mesh has too many tiles");
    int gridW = 0, gridH = 0;
    rcCalcGridSize(&_boundsMin.x, &_boundsMax.x, s.cellSize, &gridW, &gridH);
    // Rounds up to whole tiles: 130 cells in tiles of 64 take 3, the last reaching past the
    // bounds.
    _tilesX = (gridW + s.tileSize - 1) / s.tileSize;
    _tilesZ = (gridH + s.tileSize - 1) / s.tileSize;

    return true;
}

// Creates both stores empty. The cache keeps plain pointers to the allocator, compressor and mesh
// process, so those are members that outlive it and serve one build after another.
void NavMesh::Init(const dtTileCacheParams& cacheParams, const dtNavMeshParams& meshParams) {
    using Cradlewick::Model::InvalidOperationError;
    _tileCache.reset(dtAllocTileCache());
    if (!_tileCache || dtStatusFailed(_tileCache->init(&cacheParams, _alloc.get(), _compressor.get(), _meshProcess.get())))
        throw InvalidOperationError("tile cache init failed");
    _navMesh.reset(dtAllocNavMesh());
    if (!_navMesh || dtStatusFailed(_navMesh->init(&meshParams))) throw InvalidOperationError("navmesh init failed");
}

void NavMesh::InitQuery() {
    using Cradlewick::Model::InvalidOperationError;
    _query.reset(dtAllocNavMeshQuery());
    if (!_query || dtStatusFailed(_query->init(_navMesh.get(), kMaxQueryNodes)))
        throw InvalidOperationError("navmesh query init failed");
}

// Takes one tile from floor rectangles to cached layers: voxelise the floors, filter them, compact
// them, blank out the furniture, erode by the agent's radius, split into layers, store. Nothing is
// meshed here; Build does that from the cache.
void NavMesh::BuildTile(int tx, int tz) {
    using Cradlewick::Model::InvalidOperationError;
    const NavMeshSettings& s = _settings;
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each rounding goes to the strict side. A height of 1.9 in cells of 0.2 needs 10 cells of
    // headroom, a climb of 0.5 allows 2, and a radius of 0.4 in cells of 0.3 keeps 2 cells away.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;  // the erosion sees across the tile edge
    // A radius of 2 cells gives a border of 5, so a tile of 64 is voxelised 74 cells wide.
    // rcBuildHeightfieldLayers takes the border off again.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    const float tileWorld = s.tileSize * s.cellSize;
    cfg.bmin[0] = _boundsMin.x + tx * tileWorld - cfg.borderSize * s.cellSize;
    cfg.bmin[1] = _boundsMin.y;
    cfg.bmin[2] = _boundsMin.z + tz * tileWorld - cfg.borderSize * s.cellSize;
    cfg.bmax[0] = _boundsMin.x + (tx + 1) * tileWorld + cfg.borderSize * s.cellSize;
    // Each tile spans the full height of the level, so cell heights count from the same base in
    // neighbouring tiles.
    cfg.bmax[1] = _boundsMax.y;
    cfg.bmax[2] = _boundsMin.z + (tz + 1) * tileWorld + cfg.borderSize * s.cellSize;

    std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        throw InvalidOperationError("heightfield allocation failed");

    bool any = false;
    for (const NavFloorArea& floor : _input.floors) {
        float v[12];
        Corners(floor.center, floor.size, floor.yaw, floor.center.y, v);
        float minX, maxX, minZ, maxZ;
        FootprintBounds(v, minX, maxX, minZ, maxZ);
        // The box tested includes the border: a floor that lies just beyond the tile's edge must
        // still be drawn, or the erosion would take that edge for the end of the floor.
        if (maxX < cfg.bmin[0] || minX > cfg.bmax[0] || maxZ < cfg.bmin[2] || minZ > cfg.bmax[2]) continue;
        // Floors are walkable by definition: the area is given, not derived from the winding.
        rcRasterizeTriangle(&ctx, &v[0], &v[3], &v[6], RC_WALKABLE_AREA, *solid, cfg.walkableClimb);
        rcRasterizeTriangle(&ctx, &v[0], &v[6], &v[9], RC_WALKABLE_AREA, *solid, cfg.walkableClimb);
        any = true;
    }
    // No floor here, so no layer goes into the cache.
    if (!any) return;

    // The first filter can only make spans walkable, the next two only take them away, so it goes
    // first. They drop spans beside a fall deeper than the climb, and spans with less headroom
    // than the agent's height, such as those close under another floor.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>> chf(
        rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        throw InvalidOperationError("compact heightfield failed");
    // The compact field holds its own data, so the larger one can go before the remaining steps
    // allocate.
    solid.reset();

    // Furniture goes before the erosion, so agents keep their radius away from it too. An agent
    // cannot stand under a box whose bottom is lower than its height above the floor.
    for (const NavFurnitureBox& box : _input.furniture) {
        float v[12];
        const float bottom = box.center.y - box.size.y * 0.5f;
        const float top = box.center.y + box.size.y * 0.5f;
        Corners(box.center, {box.size.x, box.size.z}, box.yaw, bottom, v);
        float minX, maxX, minZ, maxZ;
        FootprintBounds(v, minX, maxX, minZ, maxZ);
        if (maxX < cfg.bmin[0] || minX > cfg.bmax[0] || maxZ < cfg.bmin[2] || minZ > cfg.bmax[2]) continue;
        // Blanks cells whose floor lies between these heights. With an agent 1.9 tall, a box from
        // 0.5 to 1 covers -1.4 to 1 and blocks a floor at 0; one whose bottom is at 3 starts at
        // 1.1 and leaves that floor open.
        rcMarkConvexPolyArea(&ctx, v, 4, bottom - s.agentHeight, top, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) throw InvalidOperationError("erosion failed");

    std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>> layers(
        rcAllocHeightfieldLayerSet());
    // A cached layer stores one height per cell, so floors above one another have to be parted
    // into layers.
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers))
        throw InvalidOperationError("heightfield layers failed");

    for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile cache calls its second ground axis y; here it is z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps these as bytes, so a tile can be at most 255 cells wide.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(_compressor.get(), &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &dataSize)))
            throw InvalidOperationError("tile layer failed");
        // As in CopyFrom, the block belongs to the cache from a successful call on, and to us
        // after a failed one.
        if (dtStatusFailed(_tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            throw InvalidOperationError("tile cache full");
        }
    }
}

std::optional<NavPoint> NavMesh::FindNearest(const Vec3& point, const Vec3& halfExtents) const {
    if (!_query) return std::nullopt;
    NavPoint found;
    float nearest[3];
    // Detour also reports success when the box holds no polygon, and then leaves the reference at
    // 0; both cases mean nothing was found.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, &halfExtents.x, _filter.get(), &found.poly, nearest)) ||
        found.poly == 0)
        return std::nullopt;
    found.position = {nearest[0], nearest[1], nearest[2]};
    return found;
}

std::optional<Vec3> NavMesh::FindNearestPoint(const Vec3& point, const Vec3& halfExtents) const {
    const auto found = FindNearest(point, halfExtents);
    if (!found) return std::nullopt;
    return ToFloor(found->position);
}

bool NavMesh::IsOnMesh(const Vec3& point, float tolerance) const {
    // The same reach as in the floor look-ups: a point at floor height lies a little below the
    // mesh and must still find it.
    const float vertical = 2.0f * _settings.cellHeight + _settings.agentMaxClimb;
    const auto found = FindNearest(point, {tolerance, vertical, tolerance});
    if (!found) return false;
    const Vec2 d{found->position.x - point.x, found->position.z - point.z};
    // The search picks polygons by their bounds within a square box, so the point it finds can be
    // farther off than the tolerance. With 0.05, a point off by 0.05 in both x and z is about 0.07
    // away and fails.
    return glm::dot(d, d) <= tolerance * tolerance;
}

NavPath NavMesh::FindPath(const Vec3& from, const Vec3& to) const {
    const auto start = FindNearest(from, _settings.placementExtents);
    // The default path is Invalid and has no corners.
    if (!start) return {};
    return FindPath(*start, to, nullptr);
}

NavPath NavMesh::FindPath(const NavPoint& start, const Vec3& to, NavPoint* endOnMesh) const {
    NavPath path;
    const auto end = FindNearest(to, _settings.destinationExtents);
    if (!end || start.poly == 0) return path;

    NavPolyRef polys[kMaxPathPolys];
    int count = 0;
    // A route of more than kMaxPathPolys polygons is cut to its first ones and still counts as
    // success. Its last polygon is then not the destination's, so it too becomes Partial below.
    const dtStatus status = _query->findPath(start.poly, end->poly, &start.position.x, &end->position.x,
                                             _filter.get(), polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;

    NavPoint last = *end;
    if (polys[count - 1] != end->poly) {
        // The destination's polygon is out of reach: end at the reachable point nearest to it.
        path.status = NavPathStatus::Partial;
        last.poly = polys[count - 1];
        // The end moves onto the last polygon reached, so that the corners and endOnMesh agree
        // with the corridor.
        _query->closestPointOnPoly(last.poly, &end->position.x, &last.position.x, nullptr);
    } else {
        path.status = NavPathStatus::Complete;
    }
    StraightPath(start.position, last.position, polys, count, path.corners);
    if (path.corners.empty()) path.status = NavPathStatus::Invalid;
    // The early returns above leave the caller's value untouched, so read it only after a path
    // that is not Invalid.
    if (endOnMesh) *endOnMesh = last;
    return path;
}

// Pulls a string tight through the corridor: corners appear where the way bends round a polygon's
// edge. On failure nothing is appended, which FindPath sees as an empty list.
void NavMesh::StraightPath(const Vec3& start, const Vec3& end, const NavPolyRef* polys, int polyCount,
                           std::vector<Vec3>& corners) const {
    if (!_query || polyCount <= 0) return;
    float points[kMaxPathPolys * 3];
    int count = 0;
    // Corners beyond the buffer's kMaxPathPolys are cut off without the call failing.
    if (dtStatusFailed(_query->findStraightPath(&start.x, &end.x, polys, polyCount, points, nullptr, nullptr, &count,
                                                kMaxPathPolys, 0)))
        return;
    for (int i = 0; i < count; ++i) corners.push_back(ToFloor({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]}));
    // Detour merges an end that coincides with the start; a path always lists both.
    if (count == 1) corners.push_back(corners.back());
}

// Queues a cut and returns its reference, or 0 when there is no mesh or no room. RemoveObstacle
// ignores 0, so the result can be passed on unchecked.
NavObstacleRef NavMesh::AddBoxObstacle(const Vec3& center, const Vec3& halfExtents, float yawDegrees) {
    if (!_tileCache) return 0;
    // The layers are already eroded: widen the footprint by the agent radius to keep whole agents
    // out, and reach down to the floor under the box.
    const float r = _settings.agentRadius;
    const float bottom = center.y - halfExtents.y - _settings.agentHeight;
    const float top = center.y + halfExtents.y;
    // The cache wants a centre and half sizes. A box centred at 0.5 with half height 0.5 and an
    // agent 1.9 tall runs from -1.9 to 1, so its centre moves to -0.45 and its half height becomes
    // 1.45.
    const float c[3] = {center.x, (bottom + top) * 0.5f, center.z};
    const float h[3] = {halfExtents.x + r, (top - bottom) * 0.5f, halfExtents.z + r};
    dtObstacleRef ref = 0;
    const float yRadians = yawDegrees * kPi / 180.0f;
    dtStatus status = _tileCache->addBoxObstacle(c, h, yRadians, &ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL) && dtStatusFailed(status)) {
        // This carries out the waiting cuts at once and raises the generation, so polygon
        // references taken before the call may no longer hold. A full obstacle store fails
        // differently and is not retried.
        ApplyObstacleChanges();  // the request queue was full
        status = _tileCache->addBoxObstacle(c, h, yRadians, &ref);
    }
    if (dtStatusFailed(status)) return 0;
    _obstaclesChanged = true;
    return ref;
}

void NavMesh::RemoveObstacle(NavObstacleRef obstacle) {
    if (!_tileCache || obstacle == 0) return;
    dtStatus status = _tileCache->removeObstacle(obstacle);
    if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        // Makes room in the same queue as AddBoxObstacle does, with the same effect on earlier
        // references.
        ApplyObstacleChanges();
        status = _tileCache->removeObstacle(obstacle);
    }
    if (dtStatusSucceed(status)) _obstaclesChanged = true;
}

bool NavMesh::ApplyObstacleChanges() {
    if (!_tileCache || !_obstaclesChanged) return false;
    _obstaclesChanged = false;
    // Rebuilt tiles get new polygon references, so hints learnt before this point must not match.
    ++_generation;
    bool upToDate = false;
    // One update rebuilds at most one tile, so it is called until the cache says nothing is left;
    // a failure ends the loop.
    while (!upToDate)
        if (dtStatusFailed(_tileCache->update(0.0f, _navMesh.get(), &upToDate))) break;
    return true;
}

bool NavMesh::InsideFloor(std::size_t index, float x, float z) const {
    // As Turn by -yaw does it, with the cosine and sine taken once.
    const NavFloorArea& floor = _input.floors[index];
    const FloorFrame& frame = _floorFrames[index];
    const float dx = x - floor.center.x, dz = z - floor.center.z;
    // With a yaw of 90 the frame holds cosine 0 and sine -1: an offset of (1, 0) comes back as (0,
    // 1), undoing Turn.
    const Vec2 local{dx * frame.cos + dz * frame.sin, -dx * frame.sin + dz * frame.cos};
    // Must equal the margin by which Prepare widened the frame's box; if it grew alone, Learn
    // could miss a floor that this test accepts.
    const float margin = _settings.cellSize;
    return std::abs(local.x) <= floor.size.x * 0.5f + margin && std::abs(local.y) <= floor.size.y * 0.5f + margin;
}

// Boxes the polygon on x-z and looks for floors whose boxes touch it. Exactly one gives
// hint.floor. Heights are not compared, so a storey above counts as a second floor and leaves -1.
void NavMesh::Learn(NavPolyRef poly, NavFloorHint& hint) const {
    hint = NavFloorHint{};
    hint.poly = poly;
    hint.generation = _generation;
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    // The hint already carries this polygon and generation with floor -1, so a reference the mesh
    // rejects goes to the full search without being learnt again on each call.
    if (!_navMesh || dtStatusFailed(_navMesh->getTileAndPolyByRef(poly, &tile, &p))) return;
    hint.min = Vec2{std::numeric_limits<float>::max()};
    hint.max = Vec2{std::numeric_limits<float>::lowest()};
    for (int i = 0; i < p->vertCount; ++i) {
        const float* v = &tile->verts[p->verts[i] * 3];
        hint.min = glm::min(hint.min, Vec2{v[0], v[2]});
        hint.max = glm::max(hint.max, Vec2{v[0], v[2]});
    }
    // A point said to be on the polygon may lie a little off it.
    constexpr float kOff = 0.01f;
    hint.min -= Vec2{kOff};
    hint.max += Vec2{kOff};
    for (std::size_t i = 0; i < _floorFrames.size(); ++i) {
        const FloorFrame& frame = _floorFrames[i];
        if (frame.min.x > hint.max.x || frame.max.x < hint.min.x || frame.min.y > hint.max.y || frame.max.y < hint.min.y)
            continue;
        if (hint.floor >= 0) {
            hint.floor = -1;  // a second one: every look-up decides for itself
            return;
        }
        hint.floor = static_cast<int>(i);
    }
}

Vec3 NavMesh::ToFloor(const Vec3& meshPoint, NavPolyRef poly, NavFloorHint& hint) const {
    // Learns once per polygon and generation, so a walker who stays on one polygon pays for the
    // scan of the floors a single time.
    if (poly != 0 && (hint.poly != poly || hint.generation != _generation)) Learn(poly, hint);
    // Within the box around the polygon no floor but the hint's can hold the point, so the hint's floor
    // is the answer whenever it holds it; anything else is looked up among every floor.
    if (poly != 0 && hint.floor >= 0 && meshPoint.x >= hint.min.x && meshPoint.x <= hint.max.x &&
        meshPoint.z >= hint.min.y && meshPoint.z <= hint.max.y) {
        const auto index = static_cast<std::size_t>(hint.floor);
        const float height = _input.floors[index].center.y;
        const float gap = meshPoint.y - height;
        const float reach = 2.0f * _settings.cellHeight + _settings.agentMaxClimb;
        // The same tests as in FloorHeightAt, so the short way gives the height the full search
        // would.
        if (gap >= -reach && gap <= reach && InsideFloor(index, meshPoint.x, meshPoint.z))
            return {meshPoint.x, height, meshPoint.z};
    }
    return ToFloor(meshPoint);
}

// Picks the containing floor with the smallest vertical gap, whether above or below the point.
// With a cell height of 0.2 and a climb of 0.5 the reach is 0.9: a point at 3.2 over floors at 0
// and 3 skips the first and returns 3.
float NavMesh::FloorHeightAt(const Vec3& meshPoint) const {
    // The mesh lies up to one cell height (plus the climb on a ledge) above its floor.
    const float reach = 2.0f * _settings.cellHeight + _settings.agentMaxClimb;
    // The answer when no floor holds the point: the mesh height less the one cell it usually lies
    // above its floor.
    float best = meshPoint.y - _settings.cellHeight;
    float bestGap = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _input.floors.size(); ++i) {
        const NavFloorArea& floor = _input.floors[i];
        const float gap = meshPoint.y - floor.center.y;
        if (gap < -reach || gap > reach || !InsideFloor(i, meshPoint.x, meshPoint.z)) continue;
        // Strictly smaller, so of two floors equally near the first in the input wins.
        if (std::abs(gap) < bestGap) {
            bestGap = std::abs(gap);
            best = floor.center.y;
        }
    }
    return best;
}

}  // namespace Engine
