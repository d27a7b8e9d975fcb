#pragma once
// The game as one object: engine, facilities, store and content, stepped frame by frame.

#include <filesystem>
#include <memory>

#include "app/scenario/hooks.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

namespace app {

struct AppConfig {
  uint64_t seed = 1;
  std::filesystem::path dataDir;
  bool headless = true;
};

class GameApp {
 public:
  explicit GameApp(AppConfig config);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// The fixed frame of headless runs.
  static constexpr double kHeadlessFrame = 1.0 / 90.0;

  /// Loads the loading scene (the whole start-up) or, for "city", the city with the services
  /// started; "sandbox" loads the runtime test scene.
  void Start(const std::string& start);
  /// Runs one frame of `realDelta` seconds.
  void Frame(double realDelta = kHeadlessFrame);
  /// Presses Play on the loading screen when it shows; true once pressed.
  bool PressPlayWhenReady();

  rt::Engine& engine() { return *engine_; }
  rt::KeyValueStore& store() { return *store_; }
  const rt::KeyValueStore& store() const { return *store_; }
  ScenarioHooks& hooks() { return hooks_; }
  const ScenarioHooks& hooks() const { return hooks_; }
  const AppConfig& config() const { return config_; }

 private:
  void InstallInspectorRoots();

  AppConfig config_;
  std::unique_ptr<rt::Engine> engine_;
  std::unique_ptr<rt::TweenSystem> tweens_;
  std::unique_ptr<rt::KeyValueStore> store_;
  ScenarioHooks hooks_;
};

/// The store contents as JSON (ints, floats as their shortest text, strings), sorted by key.
Json StoreToJson(const rt::KeyValueStore& store);

}  // namespace app
