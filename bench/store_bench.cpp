// The key-value store on a real file: one committed write (what the game pays each time it
// saves "Cash" or "Gas"), one read, and the open at start-up.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/store.h"

namespace {

// A fresh directory under the system temp folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rt_store_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path File() const { return path_ / "prefs.db"; }

 private:
  std::filesystem::path path_;
};

void BM_StoreWrite(benchmark::State& state) {
  TempDir dir;
  auto store = rt::KeyValueStore::Open(dir.File());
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
  TempDir dir;
  auto store = rt::KeyValueStore::Open(dir.File());
  store->SetFloat("Cash", 57.25f);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetFloat("Cash"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreRead);

// Start-up: open a store of 20 keys (the game's own are fewer) and read them all.
void BM_StoreOpen(benchmark::State& state) {
  TempDir dir;
  {
    auto store = rt::KeyValueStore::Open(dir.File());
    for (int i = 0; i < 20; ++i) store->SetInt("key" + std::to_string(i), i);
  }
  for (auto _ : state) {
    auto store = rt::KeyValueStore::Open(dir.File());
    int sum = 0;
    for (int i = 0; i < 20; ++i) sum += store->GetInt("key" + std::to_string(i));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreOpen);

}  // namespace
