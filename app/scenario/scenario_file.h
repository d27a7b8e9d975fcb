#pragma once
// A scenario file: what to set up and which steps to run. Parsing checks every member, so a
// malformed file is refused before the game starts (exit code 2).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/inspect/json_value.h"
#include "engine/inspect/type_info.h"

namespace app {

using Json = rt::inspect::Json;

/// A comparison of an `until` or `expect` step.
struct Condition {
  enum class Op { Equals, AtLeast, AtMost, Not, Near };
  Op op = Op::Equals;
  Json value;
  double tolerance = 1e-3;  ///< for Near
  const char* name() const;
};

struct Step {
  int index = 0;
  std::string kind;    ///< the step's key: "wait", "until", "call", ...
  double seconds = 0;  ///< wait, wait_real, hold/input/tilt "for"
  int64_t frames = 0;
  std::string path;                   ///< until, call, set, expect; teleport's object
  Condition condition;                ///< until, expect
  double timeout = 60;                ///< until (seconds of real time)
  Json args = Json::array();          ///< call
  Json value;                         ///< set
  std::string name;                   ///< press, hold; expect_event's event name
  std::map<std::string, float> axes;  ///< input
  float tilt[3] = {0, 0, 0};
  std::string toPath;  ///< teleport target path, or empty when `toPoint` is used
  std::optional<std::array<float, 3>> toPoint;
  std::string text;              ///< expect_log, expect_no_log
  Json params = Json::object();  ///< expect_event
  std::string label;             ///< snapshot
  std::vector<std::string> reads;
  bool flag = false;  ///< pause
};

struct Scenario {
  std::string name;
  uint64_t seed = 1;
  std::string start = "boot";  ///< "boot", "city" (or "sandbox" for runtime checks)
  Json store = Json::object();
  std::optional<Json> remote;
  std::optional<Json> ads;
  std::vector<Step> steps;
};

/// Parses and checks a scenario; on failure `error` names the step index and the problem.
std::optional<Scenario> ParseScenario(const std::string& text, std::string& error);

}  // namespace app
