#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/engine/Log.h"

namespace zs {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Recast reports its own failures through the context: pass them to our log.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) {}
    std::string last;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            last.assign(msg, static_cast<std::size_t>(len));
            Log::Errorf("navigation build: {}", last);
        }
    }
};

template <class T, void (*Free)(T*)>
struct RcPtr {
    T* p;
    ~RcPtr() { Free(p); }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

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
    const float tileWorld = cfg.tileSize * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = base.bmin[2] + ty * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = base.bmin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = base.bmin[2] + (ty + 1) * tileWorld + cfg.borderSize * cfg.cs;

    std::vector<int> local;
    local.reserve(pick.size() * 3);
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
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, local.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, local.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return {};
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RcPtr<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
    if (cset->nconts == 0) return {};
    RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    if (pmesh->npolys == 0) return {};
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
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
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

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

NavMeshBuildResult BuildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                const NavBuildSettings& s) {
    NavMeshBuildResult result;
    if (triangles.empty()) {
        result.error = "no geometry to build from";
        return result;
    }
    const float* verts = &vertices[0].x;
    const int nverts = static_cast<int>(vertices.size());

    rcConfig cfg{};
    cfg.cs = std::max(0.01f, s.cellSize);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 90.0f);
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
    cfg.tileSize = std::max(16, s.tileSize);
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);

    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    const int tileBits = std::min(Log2(NextPow2(tw * th)), 14);
    const int polyBits = 22 - tileBits;

    NavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = cfg.tileSize * cfg.cs;
    params.tileHeight = cfg.tileSize * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (tw * th > params.maxTiles || dtStatusFailed(mesh->init(&params))) {
        result.error = "the map needs " + std::to_string(tw * th) + " tiles; raise tileSize";
        return result;
    }

    std::vector<int> all(triangles.size() / 3);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    RecastLog ctx;
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            Tile tile = BuildTile(ctx, cfg, tx, ty, verts, nverts, triangles, all, s);
            if (!tile.data) continue;
            if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                continue;
            }
            ++result.tiles;
            result.polygons += tile.polygons;
        }
    }
    if (result.polygons == 0) {
        result.error = ctx.last.empty() ? "no walkable area" : "Recast failed: " + ctx.last;
        return result;
    }
    result.mesh = std::move(mesh);
    return result;
}

}  // namespace zs
