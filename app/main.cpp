// delivery: the motorbike food-delivery game.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/headless_play.h"
#include "app/options.h"
#include "app/quit_signal.h"
#include "app/scenario/scenario_main.h"
#include "app/screenshot.h"
#include "app/windowed_play.h"
#include "engine/core/printable.h"

int main(int argc, char** argv) {
  // Saves, logs, reports and screenshots are the player's alone, whatever the shell's umask.
  umask(077);
  app::InstallQuitSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "delivery: %s\n", rt::EscapeControls(parsed.error).c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (!options.scenario.empty()) return app::RunScenarioMain(options);
  if (options.headless) {
    // Only a screenshot makes a headless run draw; plain headless play never renders.
    if (!options.screenshot.empty()) return app::RunHeadlessScreenshot(options);
    return app::RunHeadlessPlay(options);
  }
  return app::RunWindowedPlay(options);
}
