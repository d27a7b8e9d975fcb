// The key-value store on a real file: one committed write (what the game pays each time it
// saves "Cash" or "Gas"), one read, and the open at start-up.

#include <benchmark/benchmark.h>

#include <string>

#include "app/data_dir.h"
#include "engine/store/store.h"

namespace {

void BM_StoreWrite(benchmark::State& state) {
  app::TempDataDir dir;
  auto store = rt::KeyValueStore::Open(dir.path() / "prefs.db");
  if (!store->IsPersistent()) state.SkipWithError("no file store");
  float cash = 0.f;
  for (auto _ : state) {
    store->SetFloat("Cash", cash);
    cash += 1.f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWrite);

void BM_StoreRead(benchmark::State& state) {
  app::TempDataDir dir;
  auto store = rt::KeyValueStore::Open(dir.path() / "prefs.db");
  store->SetFloat("Cash", 57.25f);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetFloat("Cash"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreRead);

// Start-up: open a store of 20 keys (the game's own are fewer) and read them all.
void BM_StoreOpen(benchmark::State& state) {
  app::TempDataDir dir;
  {
    auto store = rt::KeyValueStore::Open(dir.path() / "prefs.db");
    for (int i = 0; i < 20; ++i) store->SetInt("key" + std::to_string(i), i);
  }
  for (auto _ : state) {
    auto store = rt::KeyValueStore::Open(dir.path() / "prefs.db");
    int sum = 0;
    for (int i = 0; i < 20; ++i) sum += store->GetInt("key" + std::to_string(i));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreOpen);

}  // namespace
