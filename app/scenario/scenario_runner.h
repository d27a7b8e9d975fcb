#pragma once
// Runs a scenario's steps against the game and collects what it observed.

#include "app/game_app.h"
#include "app/scenario/scenario_file.h"
#include "engine/inspect/json_value.h"

namespace app {

class ScenarioRunner {
 public:
  ScenarioRunner(GameApp& app, const Scenario& scenario);

  /// Applies the set-up members, starts the game and runs every step. True when every step
  /// held.
  bool Run();
  /// The report (without "real_seconds", which the caller adds).
  Json Report() const;
  /// Failed steps, one line each, for the terminal.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  struct Outcome {
    bool ok = true;
    Json record = Json::object();
  };
  Outcome RunStep(const Step& step);
  bool Setup();
  /// Runs frames until `done` holds or `maxRealSeconds` of real time pass; false on timeout.
  bool RunUntil(const std::function<bool()>& done, double maxRealSeconds);
  bool RunGameSeconds(double seconds, std::string& why);
  void Fail(Outcome& o, const std::string& message);
  /// True (with a failure line) when Ctrl-C or SIGTERM ended the run during `step`.
  bool StoppedBySignal(const Step& step);

  GameApp& app_;
  const Scenario& scenario_;
  Json steps_ = Json::array();
  Json snapshots_ = Json::object();
  std::vector<std::string> failures_;
  bool passed_ = true;
  bool quit_ = false;
};

}  // namespace app
