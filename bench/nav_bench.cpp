// Route queries on the 1 km grid city (tests/engine/nav/grid_city.h) through the navigation
// layer against bare Detour on the same mesh, in the same process: nearest polygon for both
// ends, path, corners, between points about 1.3 km apart. Also the mesh build itself.
//
//   nav_bench --benchmark_format=json

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_impl.h"
#include "tests/engine/nav/grid_city.h"

namespace {

using namespace rt;

// Times route queries through the engine's navigation layer and through bare Detour, plus the mesh
// build. Both route benchmarks take their mesh from the same cached pair, so they query identical
// polygons, and building it stays outside their timed loops. The build benchmark skips that cache
// and makes a new mesh, input geometry included, on each iteration.
std::shared_ptr<NavMeshData> City(float cellSize) {
  NavMeshBuilder b;
  gridcity::Add(b);
  NavMeshBuildSettings s;
  s.cellSize = cellSize;
  return b.Build(s);
}

// The first call builds both meshes, whichever is asked for. 5 picks the 0.5 m cells; other values
// get the 1 m mesh.
NavMeshData& CityAt(int decimetres) {
  static std::shared_ptr<NavMeshData> fine = City(0.5f);
  static std::shared_ptr<NavMeshData> coarse = City(1.f);
  return decimetres == 5 ? *fine : *coarse;
}

void RouteEngine(benchmark::State& state) {
  NavMeshData& city = CityAt(static_cast<int>(state.range(0)));
  // The statics in CityAt own the mesh, so this pointer's deleter does nothing.
  NavMesh::SetNavMesh(std::shared_ptr<NavMeshData>(&city, [](NavMeshData*) {}));
  NavMeshPath path;
  for (auto _ : state) {
    NavMesh::CalculatePath(gridcity::RouteStart(), gridcity::RouteEnd(), NavMesh::kAllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.cornerCount());
  state.counters["polygons"] = city.polygonCount();
  state.counters["tiles"] = city.tileCount();
  NavMesh::SetNavMesh(nullptr);
}

void RouteRaw(benchmark::State& state) {
  NavMeshData& city = CityAt(static_cast<int>(state.range(0)));
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  q->init(city.impl().mesh, 4096);
  dtQueryFilter filter;
  // Half extents: each end is searched for in a box 4 m wide on every axis.
  const float ext[3] = {2, 2, 2};
  const Vector3 a = gridcity::RouteStart(), b = gridcity::RouteEnd();
  std::vector<dtPolyRef> polys(4096);
  std::vector<float> corners(1024 * 3);
  int cornerCount = 0;
  for (auto _ : state) {
    dtPolyRef sa = 0, sb = 0;
    float pa[3], pb[3];
    q->findNearestPoly(&a.x, ext, &filter, &sa, pa);
    q->findNearestPoly(&b.x, ext, &filter, &sb, pb);
    int n = 0;
    // The limit of 4096 matches the size of polys, as 1024 points of three floats match corners
    // below; n carries the polygon count on.
    q->findPath(sa, sb, pa, pb, &filter, polys.data(), &n, 4096);
    q->findStraightPath(pa, pb, polys.data(), n, corners.data(), nullptr, nullptr, &cornerCount,
                        1024);
    benchmark::DoNotOptimize(corners.data());
  }
  state.counters["corners"] = cornerCount;
  dtFreeNavMeshQuery(q);
}

void Build(benchmark::State& state) {
  for (auto _ : state) {
    // The argument is in decimetres: 5 gives 0.5 m cells. The mesh is also freed within the timed
    // iteration.
    auto mesh = City(static_cast<float>(state.range(0)) / 10.f);
    benchmark::DoNotOptimize(mesh.get());
  }
}

}  // namespace

BENCHMARK(RouteEngine)->Name("BM_RouteQuery/engine")->Arg(10)->Arg(5);
BENCHMARK(RouteRaw)->Name("BM_RouteQuery/raw")->Arg(10)->Arg(5);
BENCHMARK(Build)->Name("BM_NavMeshBuild")->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond);
