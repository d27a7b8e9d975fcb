#pragma once
// The command line of the `delivery` binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  bool autopilot = false;
  double autopilotMinutes = 0;  ///< > 0: a headless run ends after this many game minutes
  std::string scenario;         ///< scenario file to run
  std::string report;           ///< where the scenario report goes
  std::optional<uint64_t> seed;
  std::string dataDir;        ///< empty: the default data directory
  int days = 1;               ///< game days of a headless run
  std::string screenshot;     ///< PNG to write
  double screenshotAt = 2.0;  ///< seconds of game time before the screenshot
  std::string
      screenshotFrom;  ///< object the screenshot looks at from the street ("" = the game's view)
  std::string screenshotLight;  ///< "day", "afternoon" or "night" ("" = the game's own)
  std::string remoteConfig;     ///< URL or file of the remote configuration
  std::string analyticsUrl;     ///< collector for analytics batches
  bool quiet = false;           ///< no progress line
  std::string runReport;        ///< where a headless run writes its JSON report (empty: none)
  std::string consoleScript;    ///< debug console commands a headless run runs in the city
  bool verbose = false;         ///< echo every log line
};

struct ParseResult {
  Options options;
  std::string error;  ///< non-empty when the command line is wrong
};

ParseResult ParseOptions(const std::vector<std::string>& args);
/// The text of --help.
std::string HelpText();

}  // namespace app
