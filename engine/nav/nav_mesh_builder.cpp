// Voxelising triangle soups into a Detour mesh, tile by tile.

#include "engine/nav/nav_mesh_builder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_impl.h"

namespace rt {
namespace {

// Detour's own limit per polygon; packing a tile with more would fail.
constexpr int kVertsPerPoly = 6;
// Size of the query's node pool, which bounds how much of the mesh one search can explore.
constexpr int kMaxNodes = 4096;

// Owns Recast's intermediate results for one tile.
struct TileWork {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // Runs on each return from BuildTile, so the early exits need no cleanup of their own. The
  // Recast free functions accept null for stages not reached.
  ~TileWork() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};

// Has three outcomes: an error text, a packed tile in data, or neither, which means the tile holds
// nothing walkable and is not a failure.
struct TileResult {
  unsigned char* data = nullptr;  // owned by the nav mesh once added
  int size = 0;
  int polygons = 0;
  std::string error;
};

// Shared by the worker threads, which only read it. The two references point into the builder's
// vectors, so those must stay unchanged until the workers have joined.
struct Input {
  const std::vector<float>& vertices;
  const std::vector<int>& triangles;
  std::vector<unsigned char> areas;  // Recast area per triangle
  float bmin[3], bmax[3];
};

// Takes one tile from triangles to packed Detour data: voxels, filtering, regions, outlines,
// polygons, height detail. Each stage consumes the one before it, so the order is fixed. It writes
// only to its own locals, which lets several calls run at once.
TileResult BuildTile(const Input& in, const rcConfig& base, int tx, int ty, bool tiled) {
  TileResult out;
  rcConfig cfg = base;
  rcContext ctx(false);
  if (tiled) {
    // The tile is voxelised with a border on each side, so that walls and floors just outside
    // still shape its edge. With 512 cells and a border of 5, the grid is 522 cells across. Height
    // bounds stay those of the whole input.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = in.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = in.bmin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = in.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = in.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
  }

  // The triangles that reach into this tile.
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const size_t count = in.areas.size();
  if (tiled) {
    for (size_t t = 0; t < count; ++t) {
      // Index 0 holds the x range and index 1 the z range. Comparing boxes may keep a triangle
      // that misses the tile, but does not drop one that touches it.
      float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
      for (int k = 0; k < 3; ++k) {
        const float* v = &in.vertices[static_cast<size_t>(in.triangles[t * 3 + k]) * 3];
        lo[0] = std::min(lo[0], v[0]);
        hi[0] = std::max(hi[0], v[0]);
        lo[1] = std::min(lo[1], v[2]);
        hi[1] = std::max(hi[1], v[2]);
      }
      if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] ||
          lo[1] > cfg.bmax[2]) {
        continue;
      }
      tris.insert(tris.end(), &in.triangles[t * 3], &in.triangles[t * 3] + 3);
      areas.push_back(in.areas[t]);
    }
    if (tris.empty()) return out;
  }
  // A single tile reads the input arrays directly. The vertex array is passed whole in both cases,
  // so the triangle indices stay valid.
  const int* triData = tiled ? tris.data() : in.triangles.data();
  const unsigned char* areaData = tiled ? areas.data() : in.areas.data();
  const int triCount = tiled ? static_cast<int>(areas.size()) : static_cast<int>(count);
  const int vertCount = static_cast<int>(in.vertices.size() / 3);

  TileWork w;
  w.solid = rcAllocHeightfield();
  if (!w.solid || !rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
    out.error = "out of memory for the voxel grid";
    return out;
  }
  if (!rcRasterizeTriangles(&ctx, in.vertices.data(), vertCount, triData, areaData, triCount,
                            *w.solid, cfg.walkableClimb)) {
    out.error = "could not voxelise the triangles";
    return out;
  }
  // This filter must come before the ledge filter, because it can mark spans walkable again and
  // would undo the ledge filter's work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);

  w.compact = rcAllocCompactHeightfield();
  if (!w.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                               *w.solid, *w.compact)) {
    out.error = "could not compact the voxel grid";
    return out;
  }
  // The voxel grid is no longer needed, and freeing it here lowers peak memory. Clearing the
  // pointer stops the destructor from freeing it twice.
  rcFreeHeightField(w.solid);
  w.solid = nullptr;
  // Pulling the walkable area in by the radius lets path searches treat the agent as a point.
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.compact)) {
    out.error = "could not keep the agent radius from the walls";
    return out;
  }
  // Regions are grown from the distance field, so that has to be built first.
  if (!rcBuildDistanceField(&ctx, *w.compact) ||
      !rcBuildRegions(&ctx, *w.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.error = "could not split the walkable area into regions";
    return out;
  }
  w.contours = rcAllocContourSet();
  if (!w.contours ||
      !rcBuildContours(&ctx, *w.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours)) {
    out.error = "could not trace the region outlines";
    return out;
  }
  if (w.contours->nconts == 0) return out;  // nothing walkable here
  w.poly = rcAllocPolyMesh();
  if (!w.poly || !rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.poly)) {
    out.error = "could not build polygons (a tile holds at most 65535 vertices: use tiles)";
    return out;
  }
  w.detail = rcAllocPolyMeshDetail();
  if (!w.detail || !rcBuildPolyMeshDetail(&ctx, *w.poly, *w.compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *w.detail)) {
    out.error = "could not build the height detail";
    return out;
  }
  if (w.poly->npolys == 0) return out;

  for (int i = 0; i < w.poly->npolys; ++i) {
    unsigned char area = w.poly->areas[i];
    // Recast keeps 0 for unwalkable, so stored areas are one higher than the public ids. Public
    // area 3 is stored as 4 and gets flag 8, which is the 1 << area bit that area masks use.
    w.poly->flags[i] =
        area > 0 && area <= kNavAreaCount ? static_cast<unsigned short>(1u << (area - 1)) : 0;
  }
  // Zeroed at the start, so the inputs not set below, such as off-mesh links, count as absent.
  dtNavMeshCreateParams p{};
  p.verts = w.poly->verts;
  p.vertCount = w.poly->nverts;
  p.polys = w.poly->polys;
  p.polyAreas = w.poly->areas;
  p.polyFlags = w.poly->flags;
  p.polyCount = w.poly->npolys;
  p.nvp = w.poly->nvp;
  p.detailMeshes = w.detail->meshes;
  p.detailVerts = w.detail->verts;
  p.detailVertsCount = w.detail->nverts;
  p.detailTris = w.detail->tris;
  p.detailTriCount = w.detail->ntris;
  // Converts cell counts back to world units, so the tile carries the rounded sizes it was built
  // with. A height of 2 with cells of 0.3 became 7 cells and is recorded as 2.1.
  p.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  p.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
  p.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  p.tileX = tx;
  p.tileY = ty;
  rcVcopy(p.bmin, w.poly->bmin);
  rcVcopy(p.bmax, w.poly->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  // Detour allocates the buffer. Build must then either hand it to the mesh or release it with
  // dtFree.
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
    out.error = "could not pack the tile (too many vertices for one tile: use tiles)";
    return out;
  }
  out.polygons = w.poly->npolys;
  return out;
}

// Rounds up: 5 gives 8, and 8 stays 8. Values of 0 and 1 give 1.
unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

// The number of bits needed to number v items, rounded up: 5 and 8 both give 3, and 1 gives 0.
unsigned Log2(unsigned v) {
  unsigned r = 0;
  while ((1u << r) < v) ++r;
  return r;
}

// Logs the reason, copies it out if the caller asked for it, and returns the null that Build
// passes on.
std::shared_ptr<NavMeshData> Fail(std::string* error, const std::string& text) {
  Log::Error("navigation mesh: " + text);
  if (error) *error = text;
  return nullptr;
}

}  // namespace

// Indices count from the start of this call's vertices, not from the builder's total. A bad area
// rejects the whole batch before anything is stored.
void NavMeshBuilder::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                                  int area) {
  if (area != kNotWalkable && (area < 0 || area >= kNavAreaCount)) {
    Log::Error("navigation mesh: area " + std::to_string(area) +
               " is outside 0..15; those triangles were left out");
    return;
  }
  // Offset that moves the batch's indices into the shared array: with 8 vertices already stored,
  // index 2 becomes 10.
  const int base = static_cast<int>(vertices_.size() / 3);
  const int n = static_cast<int>(vertices.size());
  for (const Vector3& v : vertices) {
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
  }
  int dropped = 0;
  // The i + 2 test leaves out an incomplete last triangle.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    triangles_.push_back(base + a);
    triangles_.push_back(base + b);
    triangles_.push_back(base + c);
    // One area per three indices; Build relies on the two arrays staying in step.
    areas_.push_back(area);
  }
  if (dropped > 0 || indices.size() % 3 != 0) {
    Log::Error("navigation mesh: " + std::to_string(dropped) +
               " triangle(s) name vertices that do not exist (or the index count is not a "
               "multiple of 3); they were left out");
  }
}

void NavMeshBuilder::AddObstacleBox(Vector3 center, Vector3 size) {
  Vector3 h = size * 0.5f;
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the +x, +y and +z sides, so corner 5 is (+x, -y, +z). The face
    // table below uses this numbering.
    v.push_back({center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                 center.z + ((i & 4) ? h.z : -h.z)});
  }
  static const int kFaces[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  // Marked not walkable, so the box blocks space and its top does not become a floor.
  AddTriangles(v, kFaces, kNotWalkable);
}

void NavMeshBuilder::Clear() {
  vertices_.clear();
  triangles_.clear();
  areas_.clear();
}

// Checks the settings, classifies triangles, derives the grid, builds tiles on worker threads,
// then assembles the mesh on the calling thread. The builder's triangles are only read, so they
// remain for another build.
std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSettings& s,
                                                   std::string* error) const {
  // The negated comparisons also refuse NaN, which would pass a plain "less than" test.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
      !(s.agentClimb >= 0) || !(s.agentSlope >= 0 && s.agentSlope <= 90) || s.tileSize < 0) {
    return Fail(error,
                "settings out of range (cell sizes and agent height must be > 0, the "
                "slope within 0..90)");
  }
  Input in{vertices_, triangles_, {}, {}, {}};
  // Walkable areas face up within the slope either way round; the rest only block.
  const float cosSlope = std::cos(s.agentSlope / 180.f * 3.14159265f);
  bool anyWalkable = false;
  in.areas.resize(areas_.size());
  for (size_t t = 0; t < areas_.size(); ++t) {
    const float* a = &vertices_[static_cast<size_t>(triangles_[t * 3]) * 3];
    const float* b = &vertices_[static_cast<size_t>(triangles_[t * 3 + 1]) * 3];
    const float* c = &vertices_[static_cast<size_t>(triangles_[t * 3 + 2]) * 3];
    float e0[3], e1[3], n[3];
    rcVsub(e0, b, a);
    rcVsub(e1, c, a);
    rcVcross(n, e0, e1);
    float len = std::sqrt(rcVdot(n, n));
    // The normal's length is multiplied in instead of divided out, so no triangle needs
    // normalising. At a 45 degree limit the normal's vertical share must be at least 0.707; a 30
    // degree ramp has 0.866 and passes. Triangles without area have len 0 and only block.
    bool walkable = areas_[t] != kNotWalkable && len > 0 && std::fabs(n[1]) >= cosSlope * len;
    in.areas[t] = walkable ? static_cast<unsigned char>(areas_[t] + 1) : RC_NULL_AREA;
    anyWalkable = anyWalkable || walkable;
  }
  if (!anyWalkable) return Fail(error, "no walkable triangles were given");
  rcCalcBounds(vertices_.data(), static_cast<int>(vertices_.size() / 3), in.bmin, in.bmax);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the agent in cells is never more capable
  // than the settings allow. A climb of 0.4 with cells of 0.25 becomes 1 cell.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = std::max(0, s.minRegionArea);
  cfg.mergeRegionArea = std::max(0, s.mergeRegionArea);
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcVcopy(cfg.bmin, in.bmin);
  rcVcopy(cfg.bmax, in.bmax);
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  cfg.width = gw;
  cfg.height = gh;

  int tileSize = s.tileSize;
  // Zero means automatic: one tile for grids up to 512 cells on the longer side, otherwise tiles
  // of 512 cells.
  if (tileSize == 0) tileSize = std::max(gw, gh) <= 512 ? 0 : 512;
  const bool tiled = tileSize > 0;
  int tilesX = 1, tilesY = 1;
  if (tiled) {
    cfg.tileSize = tileSize;
    // The border has to cover the erosion radius, with 3 spare cells: a radius of 2 gives 5.
    cfg.borderSize = cfg.walkableRadius + 3;
    // Rounds up so that the last partial tile is counted: 1000 cells at 512 per tile give 2.
    tilesX = (gw + tileSize - 1) / tileSize;
    tilesY = (gh + tileSize - 1) / tileSize;
  }
  const int tileCount = tilesX * tilesY;
  // This cap uses at most 14 bits for tiles, which leaves at least 8 of the 22 shared below for
  // polygons.
  if (tileCount > (1 << 14)) return Fail(error, "too many tiles: use a larger tile size");

  // Tiles are independent: build them side by side, add them in index order.
  std::vector<TileResult> results(static_cast<size_t>(tileCount));
  unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  int threads = s.threads > 0 ? s.threads : static_cast<int>(hw);
  threads = std::clamp(threads, 1, tileCount);
  std::atomic<int> next{0};
  auto worker = [&] {
    // The shared counter hands each index to one worker, and quick workers simply take more.
    // Indices run row by row: with 3 columns, index 4 is column 1, row 1.
    for (int i = next++; i < tileCount; i = next++) {
      results[static_cast<size_t>(i)] = BuildTile(in, cfg, i % tilesX, i / tilesX, tiled);
    }
  };
  if (threads == 1) {
    worker();
  } else {
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    // The results and the captured locals may be used again only after every worker has finished.
    for (auto& t : pool) t.join();
  }

  auto data = std::shared_ptr<NavMeshData>(new NavMeshData());
  NavMeshData::Impl& m = data->impl();
  m.boundsMin = {in.bmin[0], in.bmin[1], in.bmin[2]};
  m.boundsMax = {in.bmax[0], in.bmax[1], in.bmax[2]};
  std::string firstError;
  int maxPolys = 1;
  for (const TileResult& r : results) maxPolys = std::max(maxPolys, r.polygons);
  m.mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  rcVcopy(params.orig, in.bmin);
  // A single tile spans the whole input plus 1, so even input with no width gets a positive size.
  params.tileWidth = tiled ? static_cast<float>(tileSize) * cfg.cs : in.bmax[0] - in.bmin[0] + 1.f;
  params.tileHeight = tiled ? static_cast<float>(tileSize) * cfg.cs : in.bmax[2] - in.bmin[2] + 1.f;
  params.maxTiles = static_cast<int>(NextPow2(static_cast<unsigned>(tileCount)));
  // Detour's 32-bit references keep at least 10 bits for a tile's salt, leaving 22 for tile and
  // polygon numbers. Five tiles round up to 8 and take 3 bits; 300 polygons need 9, plus one
  // spare, so maxPolys is 1024.
  unsigned polyBits = std::min(22u - Log2(static_cast<unsigned>(params.maxTiles)),
                               Log2(static_cast<unsigned>(maxPolys)) + 1);
  params.maxPolys = 1 << polyBits;
  bool ok = m.mesh && !dtStatusFailed(m.mesh->init(&params));
  // Adding in index order makes the mesh independent of which thread finished first. The loop
  // carries on after an error so that each remaining buffer is either taken over or freed.
  for (TileResult& r : results) {
    if (!r.error.empty() && firstError.empty()) firstError = r.error;
    if (!r.data) continue;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once the call succeeds; after a failure it
    // still belongs to this function.
    if (ok && !dtStatusFailed(m.mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      ++m.tiles;
      m.polygons += r.polygons;
    } else {
      dtFree(r.data);
    }
  }
  // One failed tile fails the whole build, and the lowest tile index decides which message is
  // reported.
  if (!firstError.empty()) return Fail(error, firstError);
  if (!ok) return Fail(error, "could not set up the mesh");
  // Reached when walkable triangles existed but no tile kept any surface, for example because each
  // floor is narrower than the agent.
  if (m.tiles == 0)
    return Fail(error, "nothing walkable is left after the agent's size is taken off");
  // Comes last because the query is initialised against a finished mesh.
  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.mesh, kMaxNodes))) {
    return Fail(error, "could not set up path searches");
  }
  return data;
}

}  // namespace rt
