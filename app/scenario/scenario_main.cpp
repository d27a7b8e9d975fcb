/*
 * Plays one scenario file from the command line and turns the outcome into an exit code. The file
 * is read and parsed first, then the game and its runner live in an inner block whose results are
 * copied into locals that outlast them. The report goes to disk before the outcome is printed, and
 * a pending quit signal takes precedence over pass or fail.
 */
#include "app/scenario/scenario_main.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/data_dir.h"
#include "app/game_app.h"
#include "app/quit_signal.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/inspect/json_value.h"

namespace app {
namespace {

// Paths, names and messages quote the file and the command line: one line each, no escapes.
std::string Shown(const std::string& text) {
  return rt::EscapeControls(text);
}

}  // namespace

int RunScenarioMain(const Options& options) {
  std::ifstream in(options.scenario, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "scenario %s: cannot read the file\n", Shown(options.scenario).c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Scenario> scenario = ParseScenario(text.str(), error);
  if (!scenario) {
    std::fprintf(stderr, "scenario %s: %s\n", Shown(options.scenario).c_str(),
                 Shown(error).c_str());
    return 2;
  }

  // A scenario never touches the player's saves unless told where to keep its data.
  std::optional<TempDataDir> temp;
  std::filesystem::path dataDir = options.dataDir;
  // The temporary directory is declared outside the game's block, so it outlives the game that is
  // given its path. It is created only when the options name no directory.
  if (dataDir.empty()) {
    temp.emplace();
    if (!temp->ok()) return 1;
    dataDir = temp->path();
  }

  auto started = std::chrono::steady_clock::now();
  rt::Log::SetEcho(options.verbose, options.verbose);
  rt::Log::StartCapture();
  bool passed = false;
  Json report;
  std::vector<std::string> failures;
  {
    AppConfig config;
    // A seed from the options beats the scenario's own; the report shows whichever one was used.
    config.seed = options.seed.value_or(scenario->seed);
    config.dataDir = dataDir;
    config.remoteConfig = options.remoteConfig;
    config.analyticsUrl = options.analyticsUrl;
    config.keepEveryRecord = true;
    GameApp game(config);
    ScenarioRunner runner(game, *scenario);
    passed = runner.Run();
    report = runner.Report();
    failures = runner.failures();
  }
  rt::Log::StopCapture();
  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  report["real_seconds"] = real;

  // Failed and interrupted runs get their report too, since this comes before the outcome is
  // looked at.
  if (!options.report.empty()) {
    std::ofstream out(options.report, std::ios::binary | std::ios::trunc);
    out << report.dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "scenario %s: cannot write the report to %s\n",
                   Shown(options.scenario).c_str(), Shown(options.report).c_str());
      return 1;
    }
  }
  const std::string name = Shown(scenario->name.empty() ? options.scenario : scenario->name);
  // The code is 128 plus the signal number, so Ctrl-C (signal 2) exits with 130 and prints 2.
  if (const int code = QuitSignalExitCode()) {
    std::fprintf(stderr, "scenario '%s': stopped by signal %d\n", name.c_str(), code - 128);
    return code;
  }
  if (passed) {
    std::printf("scenario '%s': passed (%zu steps)\n", name.c_str(), scenario->steps.size());
    return 0;
  }
  std::fprintf(stderr, "scenario '%s': FAILED\n", name.c_str());
  for (const std::string& f : failures) std::fprintf(stderr, "  %s\n", Shown(f).c_str());
  return 1;
}

}  // namespace app
