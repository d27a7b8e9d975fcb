/*
 * Turns the arguments after the program name into an options record or one error message, and
 * supplies the help text; printing and exit codes are left to the caller. One pass goes through
 * the arguments, and small helpers take an option's value and move the position past it. Number
 * parsers accept a text only as a whole, and each option then checks its own range. The first
 * error ends the pass, so the options mean something only while the error is empty.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The end pointer must reach the end of the text, so "12x" fails although 12 was read. A minus
// sign, a leading space or a value beyond 64 bits fails too.
bool ParseNumber(const std::string& text, uint64_t& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// Negative numbers pass here, so the caller checks the range: "-3" parses and --days then refuses
// it.
bool ParseInt(const std::string& text, int& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// from_chars reads "inf" and "nan" too; a time that never comes is not a time.
bool ParseSeconds(const std::string& text, double& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The number is stored before these checks, so a refused "-5" still leaves -5 in the output.
  return ec == std::errc() && p == text.data() + text.size() && !text.empty() &&
         std::isfinite(out) && out >= 0;
}

// A screenshot later than a day of game time would keep a run going for hours unseen.
constexpr double kMaxScreenshotAt = 24 * 60 * 60;

}  // namespace

// Nothing ties this text to the branches in ParseOptions; a new option has to be added in both.
std::string HelpText() {
  return R"(delivery - ride a motorbike through the city and deliver food before it goes cold

Usage: delivery [options]

  --headless              play without a window (the same game, no rendering)
  --autopilot             let the driver bot play (with --headless: a whole day unattended)
  --days N                game days to play in a headless run (default 1)
  --scenario FILE         run a scripted scenario headless and check what happened
  --report FILE           where --scenario writes its JSON report
  --seed N                seed of the game's random numbers (same seed, same game)
  --data-dir DIR          keep saves and logs in DIR instead of the default
  --remote-config SOURCE  remote settings from a URL (http://...) or a JSON file
  --analytics-url URL     also post analytics events to this collector
  --screenshot FILE       write a PNG of the game after 2 s of game time, then exit
  --screenshot-at S       take that screenshot after S seconds instead
  --run-report FILE       write what a headless run did, day by day, as JSON
  --console-script FILE   run debug console commands from FILE once the city is up
                          (headless; `wait S` and `quit` lines pace and end the run)
  --screenshot-from NAME  take it from the street in front of object NAME (e.g. "Pickup 0")
  --screenshot-light SET  take it in the city's "day", "afternoon" or "night" light
  --quiet                 no progress line in headless runs
  --verbose               print every log line
  --help                  show this text

Saves live in $XDG_DATA_HOME/delivery (usually ~/.local/share/delivery).
Exit codes: 0 success, 1 a scenario check failed or the run failed, 2 bad command line or
scenario file.
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Takes the next argument as the value, even one that starts with dashes, and advances the
  // caller's index so the loop doesn't read it as an option.
  auto needValue = [&](size_t& i, std::string& out) {
    if (i + 1 >= args.size()) {
      r.error = args[i] + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  // An empty path would quietly mean "none" (a normal game, the real save folder).
  auto needPath = [&](size_t& i, std::string& out) {
    if (!needValue(i, out)) return false;
    if (!out.empty()) return true;
    // The index already stands on the empty value here, so the option's name is one back.
    r.error = args[i - 1] + " needs a non-empty value";
    return false;
  };
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    // Bound before a helper moves the index, so it keeps naming the option. A repeated option
    // overwrites its earlier value.
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--autopilot-minutes") {
      // Not in the help: bounds an unattended run to that many game minutes in the city.
      if (needValue(i, v) && (!ParseSeconds(v, o.autopilotMinutes) || o.autopilotMinutes <= 0)) {
        r.error = "--autopilot-minutes expects a positive number of game minutes, got '" + v + "'";
      }
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--scenario") {
      needPath(i, o.scenario);
    } else if (a == "--report") {
      needPath(i, o.report);
    } else if (a == "--run-report") {
      needPath(i, o.runReport);
    } else if (a == "--console-script") {
      needPath(i, o.consoleScript);
    } else if (a == "--data-dir") {
      needPath(i, o.dataDir);
    } else if (a == "--remote-config") {
      needPath(i, o.remoteConfig);
    } else if (a == "--analytics-url") {
      needPath(i, o.analyticsUrl);
    } else if (a == "--screenshot") {
      needPath(i, o.screenshot);
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (needValue(i, v) && !ParseNumber(v, seed))
        r.error = "--seed expects a whole number, got '" + v + "'";
      // Set only when the option is given; otherwise headless play seeds from the clock.
      o.seed = seed;
    } else if (a == "--days") {
      // A missing value skips the second test, which keeps the "needs a value" message.
      if (needValue(i, v) && (!ParseInt(v, o.days) || o.days < 1)) {
        r.error = "--days expects a whole number of at least 1, got '" + v + "'";
      }
    } else if (a == "--screenshot-from") {
      needValue(i, o.screenshotFrom);
    } else if (a == "--screenshot-light") {
      if (needValue(i, o.screenshotLight) && o.screenshotLight != "day" &&
          o.screenshotLight != "afternoon" && o.screenshotLight != "night") {
        r.error =
            "--screenshot-light expects day, afternoon or night, got '" + o.screenshotLight + "'";
      }
    } else if (a == "--screenshot-at") {
      if (needValue(i, v) &&
          (!ParseSeconds(v, o.screenshotAt) || o.screenshotAt > kMaxScreenshotAt)) {
        r.error = "--screenshot-at expects seconds from 0 to 86400, got '" + v + "'";
      }
    } else {
      // Names match whole, so "--seed=5" ends up here.
      r.error = "unknown option '" + a + "' (see --help)";
    }
  }
  // Checked after the loop because --report may come before --scenario.
  if (r.error.empty() && !o.report.empty() && o.scenario.empty()) {
    r.error = "--report needs --scenario";
  }
  return r;
}

}  // namespace app
