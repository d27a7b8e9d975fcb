#pragma once
// The game as one object: engine, facilities, store and content, stepped frame by frame.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/hooks.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace app {

struct AppConfig {
  uint64_t seed = 1;
  std::filesystem::path dataDir;
  bool headless = true;
  std::string remoteConfig;  ///< --remote-config
  std::string analyticsUrl;  ///< --analytics-url
  /// Keep every analytics event and ad revenue record in memory (a scenario reports them all);
  /// play runs keep only the latest, so days of play do not add up.
  bool keepEveryRecord = false;
};

class GameApp {
 public:
  explicit GameApp(AppConfig config);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// The fixed frame of headless runs.
  static constexpr double kHeadlessFrame = 1.0 / 90.0;
  /// Real seconds a city start waits at most for the services' remote values.
  static constexpr double kServicesWaitLimit = 60.0;

  /// Loads the loading scene (the whole start-up) or, for "city", the city with the services
  /// started; "sandbox" loads the runtime test scene.
  void Start(const std::string& start);
  /// Runs one frame of `realDelta` seconds.
  void Frame(double realDelta = kHeadlessFrame);
  /// Presses Play on the loading screen when it shows; true once pressed.
  bool PressPlayWhenReady();
  /// When Ctrl-C or SIGTERM arrived: sends the pause and quit calls (once) and returns true,
  /// so the run loop ends and the process exits with QuitSignalExitCode().
  bool QuitOnSignal();

  rt::Engine& engine() { return *engine_; }
  /// The facility of type T, or null when this run has none.
  template <class T>
  T* facility() const {
    for (const auto& f : facilities_) {
      if (auto* t = dynamic_cast<T*>(f.get())) return t;
    }
    return nullptr;
  }
  rt::KeyValueStore& store() { return *store_; }
  const rt::KeyValueStore& store() const { return *store_; }
  ScenarioHooks& hooks() { return hooks_; }
  const ScenarioHooks& hooks() const { return hooks_; }
  const AppConfig& config() const { return config_; }

 private:
  void InstallInspectorRoots();
  bool CityRunning() const;

  AppConfig config_;
  std::unique_ptr<rt::Engine> engine_;
  std::vector<std::unique_ptr<rt::Subsystem>> facilities_;  // in frame order
  std::unique_ptr<rt::KeyValueStore> store_;
  ScenarioHooks hooks_;
  bool signalQuitSent_ = false;
};

/// The store contents as JSON (ints, floats as their shortest text, strings), sorted by key.
Json StoreToJson(const rt::KeyValueStore& store);

}  // namespace app
