#include "content/city/city_prebuild.h"

#include <future>

#include "content/city/city_physics.h"

namespace content {
namespace {

// One city is kept: a run plays one layout. Only the main thread calls in; each worker sees a
// copy of the layout of its own.
struct Prepared {
  bool navStarted = false;
  CitySettings navSettings;
  std::shared_future<std::shared_ptr<rt::NavMeshData>> nav;
  CitySettings meshesSettings;
  std::future<CityMeshes> meshes;  // valid until taken
};

Prepared& Current() {
  static Prepared prepared;
  return prepared;
}

void StartNavMesh(const CityLayout& city) {
  Prepared& p = Current();
  if (p.navStarted && p.navSettings == city.settings) return;
  p.navStarted = true;
  p.navSettings = city.settings;
  p.nav = std::async(std::launch::async, [copy = city] {
            return CityPhysics::MakeNavMesh(copy);
          }).share();
}

}  // namespace

void CityPrebuild::Start(const CityLayout& city) {
  StartNavMesh(city);
  Prepared& p = Current();
  if (p.meshes.valid() && p.meshesSettings == city.settings) return;
  p.meshesSettings = city.settings;
  p.meshes = std::async(std::launch::async, [copy = city] { return CityMeshes::Make(copy); });
}

std::shared_ptr<rt::NavMeshData> CityPrebuild::TakeNavMesh(const CityLayout& city) {
  StartNavMesh(city);
  return Current().nav.get();
}

CityMeshes CityPrebuild::TakeMeshes(const CityLayout& city) {
  Prepared& p = Current();
  if (p.meshes.valid() && p.meshesSettings == city.settings) return p.meshes.get();
  return CityMeshes::Make(city);
}

}  // namespace content
