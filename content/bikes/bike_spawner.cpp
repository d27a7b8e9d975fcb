/*
 * Puts a bike into the running scene, at an object's pose or at a bare position, with both entry
 * points going through Replace, which removes the present bike first.
 */
#include "content/bikes/bike_spawner.h"

#include "content/bikes/bike_templates.h"
#include "engine/core/log.h"
#include "game/vehicle/current_bike.h"

namespace content {

namespace {

// The old bike is fetched before the spawn, because SpawnBike makes the new one
// CurrentBike::Instance.
std::string Replace(int index, rt::Vector3 position, rt::Quaternion rotation) {
  // One bike at a time, as the garage keeps it.
  if (game::CurrentBike* old = game::CurrentBike::Instance) rt::Destroy(&old->gameObject());
  return SpawnBike(index, position, rotation).name();
}
}  // namespace

BikeSpawner BikeSpawner::instance;

RT_INSPECT(BikeSpawner) {
  RT_STATICS(i, instance);
  RT_OPS(i, SpawnAt, SpawnAtPoint);
}

std::string BikeSpawner::SpawnAt(int index, rt::SceneObject* place) {
  // Checked before Replace runs, so a null place leaves the existing bike alone.
  if (!place) {
    rt::Log::Error("BikeSpawner.SpawnAt: no place to spawn the bike at; nothing spawned");
    return "";
  }
  return Replace(index, place->transform().position(), place->transform().rotation());
}

std::string BikeSpawner::SpawnAtPoint(int index, rt::Vector3 position) {
  return Replace(index, position, rt::Quaternion::Identity());
}

}  // namespace content
