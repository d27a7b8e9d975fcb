// The city scene: building it (geometry, colliders, navigation mesh) and one headless frame of
// it with the order loop running, without traffic and people and with them, through the same app
// and facilities as `delivery --headless`.
//
//   city_bench --benchmark_format=json

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/game_app.h"
#include "content/city/city_layout.h"
#include "content/city/city_prebuild.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/crowd/crowd_system.h"
#include "engine/traffic/traffic_system.h"
#include "game/orders/gps_path.h"
#include "game/orders/order_manager.h"

namespace {

std::unique_ptr<app::GameApp> HeadlessApp() {
  rt::Log::SetEcho(false, false);
  app::AppConfig config;
  config.headless = true;
  config.dataDir = std::filesystem::temp_directory_path() / "delivery-city-bench";
  std::filesystem::remove_all(config.dataDir);
  return std::make_unique<app::GameApp>(config);
}

void BM_CityLoad(benchmark::State& state) {
  auto game = HeadlessApp();
  for (auto _ : state) {
    game->engine().LoadSceneNow(content::kCityScene);
    benchmark::DoNotOptimize(game::OrderManager::Instance);
    state.PauseTiming();
    game->engine().Clear();
    state.ResumeTiming();
  }
  game->engine().LoadSceneNow(content::kCityScene);
  state.counters["objects"] = static_cast<double>(rt::AllObjects().size());
}
BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The frame that activates the city after Play, as the loading screen leads to it: the screen
// started the city's slow parts on workers and waited its designed second (before every Play:
// the city's meshes are handed over once).
void BM_CityActivate(benchmark::State& state) {
  auto game = HeadlessApp();
  const content::CityLayout city = content::CityLayout::Generate(content::CitySettings::Load());
  for (auto _ : state) {
    state.PauseTiming();
    content::CityPrebuild::Start(city);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.ResumeTiming();
    game->engine().LoadSceneNow(content::kCityScene);
    benchmark::DoNotOptimize(game::OrderManager::Instance);
    state.PauseTiming();
    game->engine().Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CityActivate)->Unit(benchmark::kMillisecond)->Iterations(5);

// The city with its traffic and crowd emptied (`busy` false), or with 8 cars near the player
// and 40 walkers (`busy` true).
std::unique_ptr<app::GameApp> CityInOrderLoop(bool busy) {
  auto game = HeadlessApp();
  game->Start("city");
  game->Frame();
  rt::TrafficSystem* traffic = rt::TrafficSystem::Instance;
  rt::CrowdSystem* crowd = rt::CrowdSystem::Instance;
  if (traffic) traffic->maxVehiclesNearPlayer = busy ? 8 : 0;
  if (crowd) {
    crowd->maxWalkers = busy ? 40 : 0;
    if (!busy) {
      for (const auto& w : crowd->walkers()) rt::Destroy(w.get() ? &w->object() : nullptr);
    }
  }
  // Traffic starts 3 s after the city: wait for the cars and the people (at most a minute).
  for (int i = 0; busy && i < 60 * 90; ++i) {
    if (traffic && crowd && traffic->activeVehicles >= 8 && crowd->activeWalkers >= 40) break;
    game->Frame();
  }
  // Into the order loop: an offer taken, the rider on the way to the restaurant.
  for (int i = 0; i < 6 * 90 && !game::OrderManager::Instance->isCountDownOrder; ++i) {
    game->Frame();
  }
  game::OrderManager::Instance->Accept();
  return game;
}

void CityFrame(benchmark::State& state, bool busy) {
  auto game = CityInOrderLoop(busy);
  for (auto _ : state) game->Frame();
  if (rt::TrafficSystem* t = rt::TrafficSystem::Instance)
    state.counters["cars"] = t->activeVehicles;
  if (rt::CrowdSystem* c = rt::CrowdSystem::Instance) state.counters["walkers"] = c->activeWalkers;
}
void BM_CityFrame(benchmark::State& state) {
  CityFrame(state, false);
}
void BM_CityFrameTraffic(benchmark::State& state) {
  CityFrame(state, true);
}
BENCHMARK(BM_CityFrame)->Name("BM_CityFrame/headless")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityFrameTraffic)->Name("BM_CityFrame/traffic")->Unit(benchmark::kMicrosecond);

// The route's share of a frame: keeping it (one physics step's worth) and handing both lines
// their points, with the rider on the way to the restaurant.
void BM_RouteUpkeep(benchmark::State& state) {
  auto game = HeadlessApp();
  game->Start("city");
  for (int i = 0; i < 6 * 90 && !game::OrderManager::Instance->isCountDownOrder; ++i) {
    game->Frame();
  }
  game::OrderManager::Instance->Accept();
  game->Frame();
  game::GpsPath* gps = game::OrderManager::Instance->gps.get();
  if (!gps) {
    state.SkipWithError("no route in the city");
    return;
  }
  for (auto _ : state) {
    gps->UpdatePath();
    gps->DrawPath();
  }
  state.counters["searches"] = gps->searches;
  state.counters["corners"] = gps->path.cornerCount();
}
BENCHMARK(BM_RouteUpkeep)->Unit(benchmark::kMicrosecond);

}  // namespace
