#include "content/city/city_prebuild.h"

#include <future>
#include <mutex>

#include "content/city/city_physics.h"

namespace content {
namespace {

// One city is kept: a run plays one layout. Only the main thread calls in; the worker sees a
// copy of the layout of its own.
struct Prepared {
  bool started = false;
  CitySettings settings;
  std::shared_future<std::shared_ptr<rt::NavMeshData>> mesh;
};

Prepared& Current() {
  static Prepared prepared;
  return prepared;
}

}  // namespace

void CityPrebuild::Start(const CityLayout& city) {
  Prepared& p = Current();
  if (p.started && p.settings == city.settings) return;
  p.started = true;
  p.settings = city.settings;
  p.mesh = std::async(std::launch::async, [copy = city] {
             return CityPhysics::MakeNavMesh(copy);
           }).share();
}

std::shared_ptr<rt::NavMeshData> CityPrebuild::TakeNavMesh(const CityLayout& city) {
  Start(city);
  return Current().mesh.get();
}

}  // namespace content
