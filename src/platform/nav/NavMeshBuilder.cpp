/*
 * Builds Detour navigation meshes from triangles and remembers the latest results. BuildNavMesh
 * looks for the same input in a process-wide cache; on a miss RunRecast lays out a tile grid and
 * sends each tile through BuildTile, and the raw tile data is cached. On a hit or a miss, MakeMesh
 * then copies that data into a new mesh which belongs to the caller. A mutex guards the cache but
 * is not held while Recast runs.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>

#include <fmt/format.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <string_view>

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/engine/Log.h"

namespace zs {

// The mesh comes from dtAllocNavMesh, so it has to go back through Detour's own free function
// rather than delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Recast reports its own failures through the context: pass them to our log.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) {}
    // The latest error, which RunRecast gives as the reason when the build leaves no polygons.
    std::string last;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            last.assign(msg, static_cast<std::size_t>(len));
            Log::Errorf("navigation build: {}", last);
        }
    }
};

// Frees a Recast object at the end of the scope, which is what lets BuildTile return early from
// any stage. It must not be copied: both copies would free p.
template <class T, void (*Free)(T*)>
struct RcPtr {
    T* p;
    ~RcPtr() { Free(p); }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// Null data means the tile has nothing to add. Otherwise the receiver owns it and releases it with
// dtFree.
struct Tile {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// One tile through the Recast pipeline: rasterise, filter, regions, contours, polygons,
// detail, Detour tile data.
Tile BuildTile(RecastLog& ctx, const rcConfig& base, int tx, int ty, const float* verts, int nverts,
               const std::vector<int>& tris, const std::vector<int>& pick, const NavBuildSettings& s) {
    rcConfig cfg = base;
    // The tile's box is widened by the border on all four sides, so neighbouring tiles see the
    // same geometry along their shared edge. With 0.2 m cells, 64-cell tiles and a border of 5
    // cells, a tile is 12.8 m wide and tile 1 covers 11.8 m to 26.6 m from the origin. The
    // vertical bounds stay those of the whole map.
    const float tileWorld = cfg.tileSize * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = base.bmin[2] + ty * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = base.bmin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = base.bmin[2] + (ty + 1) * tileWorld + cfg.borderSize * cfg.cs;

    std::vector<int> local;
    local.reserve(pick.size() * 3);
    // Keeps the triangles whose x/z bounding rectangle touches the widened tile. The test may keep
    // one that misses the tile, but never drops one that reaches into it.
    for (int t : pick) {
        const int* tri = &tris[t * 3];
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[tri[k] * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
        local.insert(local.end(), tri, tri + 3);
    }
    if (local.empty()) return {};
    const int ntris = static_cast<int>(local.size() / 3);

    RcPtr<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
    // Only triangles within the slope limit get marked walkable. Steeper ones keep area 0 but are
    // still rasterised, so they act as obstacles.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, local.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, local.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return {};
    // The first filter can make spans walkable, so it runs before the two that only take
    // walkability away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    // Shrinking the walkable area by the agent's radius has to come before the distance field and
    // the regions, which are computed from what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RcPtr<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
    // No contours is an ordinary result for a tile without walkable ground; it is not reported as
    // an error.
    if (cset->nconts == 0) return {};
    RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    if (pmesh->npolys == 0) return {};
    // Detour's query filter passes a polygon only if it shares a flag bit with the filter, so a
    // polygon left at 0 cannot be walked on.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these three in metres, so they come from the settings and not from the cell
    // counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The bounds come from the polygon mesh because Recast has already taken the border off them;
    // those in cfg still include it.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    Tile tile;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) return {};
    tile.polygons = pmesh->npolys;
    return tile;
}

// The smallest power of two not below v: 5 gives 8, and 1 or less gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounded down: 8 gives 3 and 9 gives 3 too; anything below 2 gives 0.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// What a Recast build leaves: the mesh layout and each tile's data as Detour made it, before
// a mesh patched links into it. Every mesh handed out is made from such a copy.
struct BuiltMesh {
    dtNavMeshParams params{};
    std::vector<std::vector<unsigned char>> tiles;
    int polygons = 0;
    std::string error;
};

BuiltMesh RunRecast(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                    const NavBuildSettings& s) {
    BuiltMesh built;
    // Reads the vertices as one run of floats, three to a vertex, so Vec3 must stay three packed
    // floats.
    const float* verts = &vertices[0].x;
    const int nverts = static_cast<int>(vertices.size());

    rcConfig cfg{};
    cfg.cs = std::max(0.01f, s.cellSize);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 90.0f);
    // Height and radius are rounded up and climb down, so the agent in cells is never smaller or
    // more able than asked for. With cells 0.5 m high, a height of 1.75 m takes 4 cells and a
    // climb of 0.75 m only 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings are edge lengths and Recast wants areas: 8 becomes 64 cells and 20 becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
    cfg.tileSize = std::max(16, s.tileSize);
    // Erosion eats into the border by the agent's radius; the 3 extra cells are padding beyond
    // that. A radius of 2 cells gives a border of 5 and, with 64-cell tiles, a field 74 cells
    // wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Below 0.9 sampling is off; otherwise cells become metres, so 6 cells of 0.2 m give 1.2 m.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);

    // Worked out in double first: geometry placed or scaled far out (1e30) would overflow
    // the cell and tile counts, and the tile loop would run for ever.
    const double cellsX = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs;
    const double cellsZ = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs;
    // The added 1 makes this an upper estimate: 640 cells with 64-cell tiles count as 11 tiles a
    // side, though 10 are enough.
    const double tiles = std::ceil(cellsX / cfg.tileSize + 1) * std::ceil(cellsZ / cfg.tileSize + 1);
    // Written as a negated <= so that a NaN from broken coordinates is refused too.
    if (!(tiles <= static_cast<double>(1 << 14))) {
        built.error = fmt::format("the walkable geometry spans {:.0f} x {:.0f} m, more than {} tiles of {} m",
                                  static_cast<double>(cfg.bmax[0]) - cfg.bmin[0],
                                  static_cast<double>(cfg.bmax[2]) - cfg.bmin[2], 1 << 14, cfg.tileSize * cfg.cs);
        return built;
    }
    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Rounds up, so a part-filled tile counts as a whole one: 65 cells need 2 tiles of 64.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Tile and polygon numbers share 22 bits, because Detour wants at least 10 bits of a 32-bit
    // reference for its salt. A grid of 5 x 3 tiles is rounded up to 16, which takes 4 bits and
    // leaves 18, or 262144 polygons a tile.
    const int tileBits = std::min(Log2(NextPow2(tw * th)), 14);
    const int polyBits = 22 - tileBits;

    dtNavMeshParams& params = built.params;
    // Must be the same corner BuildTile measures tx and ty from, or tiles would land in the wrong
    // cells of the grid.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = cfg.tileSize * cfg.cs;
    params.tileHeight = cfg.tileSize * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (tw * th > params.maxTiles) {
        built.error = "the map needs " + std::to_string(tw * th) + " tiles; raise tileSize";
        return built;
    }

    // Every tile gets the full list and picks its own triangles, so this part of the work grows
    // with tiles times triangles.
    std::vector<int> all(triangles.size() / 3);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    RecastLog ctx;
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            Tile tile = BuildTile(ctx, cfg, tx, ty, verts, nverts, triangles, all, s);
            // An empty or failed tile is left out and the others are still built.
            if (!tile.data) continue;
            built.tiles.emplace_back(tile.data, tile.data + tile.size);
            built.polygons += tile.polygons;
            dtFree(tile.data);
        }
    }
    // It is an error only if no tile gave a polygon. A failure beside tiles that worked shows only
    // in the log.
    if (built.polygons == 0)
        built.error = ctx.last.empty() ? "no walkable area" : "Recast failed: " + ctx.last;
    return built;
}

// A mesh of its own from the built data: each tile gets a copy the mesh frees.
NavMeshBuildResult MakeMesh(const BuiltMesh& built) {
    NavMeshBuildResult result;
    NavMeshPtr mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(&built.params))) {
        result.error = "the navigation mesh does not fit its tile grid";
        return result;
    }
    for (const std::vector<unsigned char>& t : built.tiles) {
        const int size = static_cast<int>(t.size());
        // DT_TILE_FREE_DATA makes the mesh release this block with Detour's allocator, so it has
        // to come from dtAlloc.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, t.data(), t.size());
        // A refused tile never passed to the mesh, so its copy is freed here.
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            continue;
        }
        ++result.tiles;
    }
    result.polygons = built.polygons;
    result.mesh = std::move(mesh);
    return result;
}

// ---- meshes built in this process ---------------------------------------------------------
// Level scenes of one map give the same geometry and settings each time they load: their
// mesh is built once. An entry matches on a hash and then on the whole input, so two inputs
// can never share one.

// The crowd's capacity does not shape the mesh; every other setting does.
NavBuildSettings MeshSettings(NavBuildSettings s) {
    s.maxAgents = 0;
    return s;
}
// The settings are compared and hashed as bytes: all fields are 4 bytes, so none is padding.
// A new field must keep that, and be cleared above if it does not shape the mesh.
static_assert(sizeof(NavBuildSettings) == 15 * 4);

// A view of the memory itself, without a copy: it is valid only as long as the data behind it, and
// n counts elements, not bytes. Compared this way 0.0 and -0.0 differ, which costs a second build
// but never gives a wrong match.
template <class T>
std::string_view Bytes(const T* p, std::size_t n) {
    return {reinterpret_cast<const char*>(p), n * sizeof(T)};
}

struct CacheEntry {
    std::size_t hash = 0;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    NavBuildSettings settings;
    BuiltMesh built;

    bool Matches(std::size_t h, const std::vector<Vec3>& v, const std::vector<int>& t,
                 const NavBuildSettings& s) const {
        // The hash comes first, so a different one settles the matter without reading the
        // geometry.
        return hash == h && Bytes(&settings, 1) == Bytes(&s, 1) &&
               Bytes(vertices.data(), vertices.size()) == Bytes(v.data(), v.size()) &&
               Bytes(triangles.data(), triangles.size()) == Bytes(t.data(), t.size());
    }
};

// A few maps' worth; the least recently used goes first.
constexpr std::size_t kCachedMeshes = 4;

// The mutex covers both the list and the counter.
struct MeshCache {
    std::mutex mutex;
    std::list<CacheEntry> entries;  // most recent first
    int builds = 0;
};

MeshCache& Cache() {
    static MeshCache cache;
    return cache;
}

}  // namespace

NavMeshBuildResult BuildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                const NavBuildSettings& settings) {
    if (triangles.empty()) {
        NavMeshBuildResult result;
        result.error = "no geometry to build from";
        return result;
    }
    const NavBuildSettings s = MeshSettings(settings);
    const std::hash<std::string_view> hash;
    // The factors keep the parts apart: with a bare XOR, two parts with equal hashes would cancel
    // out. The hash is taken from s, so inputs that differ only in maxAgents share an entry.
    const std::size_t h = hash(Bytes(vertices.data(), vertices.size())) ^
                          (hash(Bytes(triangles.data(), triangles.size())) * 31) ^
                          (hash(Bytes(&s, 1)) * 1009);
    MeshCache& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
            if (!it->Matches(h, vertices, triangles, s)) continue;
            // Moves the entry to the front without copying it; `it` stays valid.
            cache.entries.splice(cache.entries.begin(), cache.entries, it);
            // The copy is made while the lock is held, since another thread could otherwise evict
            // the entry halfway through.
            return MakeMesh(it->built);
        }
    }
    // Runs without the lock, so a long build does not hold up calls that find their mesh in the
    // cache. Threads that miss on the same input at the same time each build it.
    BuiltMesh built = RunRecast(vertices, triangles, s);
    std::lock_guard lock(cache.mutex);
    // Counts Recast runs, failed ones included, but neither cache hits nor calls without
    // triangles.
    ++cache.builds;
    // Failures are not cached: the same input is tried afresh on the next call.
    if (!built.error.empty()) {
        NavMeshBuildResult result;
        result.error = std::move(built.error);
        return result;
    }
    // `built` is moved into the entry, so the mesh below is made from the front of the list. A
    // fifth entry pushes out the one unused for longest.
    cache.entries.push_front({h, vertices, triangles, s, std::move(built)});
    if (cache.entries.size() > kCachedMeshes) cache.entries.pop_back();
    return MakeMesh(cache.entries.front().built);
}

int NavMeshBuildCount() {
    MeshCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.builds;
}

// Meshes already handed out have their own tile copies and stay valid. The build counter is not
// reset.
void ClearNavMeshCache() {
    MeshCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
}

}  // namespace zs
