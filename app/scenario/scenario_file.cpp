/*
 * Turns the text of a scenario file into a Scenario, or refuses it with an error text.
 * ParseScenario checks the nesting, parses the JSON, checks the top-level members and then reads
 * the steps in order. The member that names a step's kind selects an entry of the Kinds table,
 * whose function validates the step and fills the fields of Step which that kind uses. The helpers
 * return false with the error set, and the first fault ends the reading. Members that no check
 * looks for are ignored.
 */
#include "app/scenario/scenario_file.h"
#include "engine/inspect/json_value.h"

#include <array>
#include <functional>

#include "engine/json/document.h"

namespace app {
namespace {

using Check = std::function<bool(const Json& step, Step& out, std::string& error)>;

// Reads a required number. `positive` refuses negative values but lets 0 through. `out` is written
// only on success, so it keeps its earlier value after an error.
bool Number(const Json& j, const char* member, double& out, std::string& error, bool positive) {
  if (!j.contains(member)) {
    error = std::string("missing '") + member + "'";
    return false;
  }
  const Json& v = j[member];
  if (!v.is_number() || (positive && v.get<double>() < 0)) {
    error =
        std::string("'") + member + "' must be a " + (positive ? "non-negative " : "") + "number";
    return false;
  }
  out = v.get<double>();
  return true;
}

// Waits longer than this are a mistake in the file, not a test: the run would never end.
constexpr double kMaxStepSeconds = 30 * 24 * 60 * 60;
// 2592000 s times 90 frames a second gives 233280000. The error text of `frames` spells that
// figure out, so the two must change together.
constexpr int64_t kMaxStepFrames = static_cast<int64_t>(kMaxStepSeconds * 90);

// A duration of a step: a number of seconds from 0 to 30 days.
bool Seconds(const Json& j, const char* member, double& out, std::string& error) {
  // `out` is already filled when the upper limit is tested, so a caller must not use it after a
  // false return.
  if (!Number(j, member, out, error, true)) return false;
  if (out <= kMaxStepSeconds) return true;
  error = std::string("'") + member + "' must be at most 30 days (2592000 s)";
  return false;
}

// Reads a required text. An empty string is refused like a wrong kind, so paths and names read
// through here have at least one character.
bool Text(const Json& j, const char* member, std::string& out, std::string& error) {
  if (!j.contains(member)) {
    error = std::string("missing '") + member + "'";
    return false;
  }
  if (!j[member].is_string() || j[member].get<std::string>().empty()) {
    error = std::string("'") + member + "' must be a non-empty string";
    return false;
  }
  out = j[member].get<std::string>();
  return true;
}

// Reads the comparison of an `until` or `expect` step from the step's own members, and settles
// here the kinds of expected value that Holds later converts without asking.
bool ParseCondition(const Json& j, Condition& c, std::string& error) {
  static const std::pair<const char*, Condition::Op> ops[] = {{"equals", Condition::Op::Equals},
                                                              {"at_least", Condition::Op::AtLeast},
                                                              {"at_most", Condition::Op::AtMost},
                                                              {"not", Condition::Op::Not},
                                                              {"near", Condition::Op::Near}};
  int found = 0;
  // The loop runs on after a match so that a second operator is counted. With both `at_least` and
  // `at_most` present, found is 2 and the step is refused, whatever `c` holds by then.
  for (auto [name, op] : ops) {
    if (j.contains(name)) {
      ++found;
      c.op = op;
      c.value = j[name];
    }
  }
  if (found != 1) {
    error = found == 0 ? "needs one of 'equals', 'at_least', 'at_most', 'not', 'near'"
                       : "give only one of 'equals', 'at_least', 'at_most', 'not', 'near'";
    return false;
  }
  if ((c.op == Condition::Op::AtLeast || c.op == Condition::Op::AtMost) && !c.value.is_number()) {
    error = std::string("'") + c.name() + "' must be a number";
    return false;
  }
  if (c.op == Condition::Op::Near) {
    bool numbers = c.value.is_number();
    if (c.value.is_array()) {
      // An empty array is refused, since NearValues would have no element to compare and would
      // accept any empty array. Elements must be plain numbers, so nested arrays fail too.
      numbers = !c.value.empty();
      for (const Json& e : c.value) numbers = numbers && e.is_number();
    }
    if (!numbers) {
      error = "'near' must be a number or an array of numbers";
      return false;
    }
  }
  // A tolerance is validated beside any operator, but Holds uses it for `near` alone. When it is
  // absent, `c.tolerance` keeps the value it came with.
  if (j.contains("tolerance")) {
    if (!j["tolerance"].is_number() || j["tolerance"].get<double>() < 0) {
      error = "'tolerance' must be a non-negative number";
      return false;
    }
    c.tolerance = j["tolerance"].get<double>();
  }
  return true;
}

// The table of step kinds: the member that marks a kind, and the function that checks and reads
// it. ParseScenario calls a function only after finding its member in the step, which is why the
// functions may index that member without testing for it; other members need a `contains` first.
// The table is static because ParseScenario keeps a pointer to an entry beyond its search loop.
const std::vector<std::pair<std::string, Check>>& Kinds() {
  static const std::vector<std::pair<std::string, Check>> kinds = {
      {"wait",
       [](const Json& j, Step& s, std::string& e) { return Seconds(j, "wait", s.seconds, e); }},
      {"wait_real", [](const Json& j, Step& s,
                       std::string& e) { return Seconds(j, "wait_real", s.seconds, e); }},
      {"frames",
       [](const Json& j, Step& s, std::string& e) {
         // The integer test comes first, so 2.0 is refused. An unsigned value too large for
         // int64_t turns negative in the conversion and fails the test against 0.
         if (!j["frames"].is_number_integer() || j["frames"].get<int64_t>() < 0 ||
             j["frames"].get<int64_t>() > kMaxStepFrames) {
           e = "'frames' must be a whole number from 0 to 30 days of frames (233280000)";
           return false;
         }
         s.frames = j["frames"].get<int64_t>();
         return true;
       }},
      {"until",
       [](const Json& j, Step& s, std::string& e) {
         if (!Text(j, "until", s.path, e) || !ParseCondition(j, s.condition, e)) return false;
         // `timeout` is optional, but one that is present must pass the same limits as a wait.
         return !j.contains("timeout") || Seconds(j, "timeout", s.timeout, e);
       }},
      {"play",
       [](const Json& j, Step&, std::string& e) {
         // The comparison is with the JSON value true, so 1 or "true" is refused as well.
         if (j["play"] != true) {
           e = "'play' must be true";
           return false;
         }
         return true;
       }},
      {"call",
       [](const Json& j, Step& s, std::string& e) {
         if (!Text(j, "call", s.path, e)) return false;
         // Without `args` the step keeps the arguments it was created with; a single argument
         // still has to be wrapped in an array.
         if (j.contains("args")) {
           if (!j["args"].is_array()) {
             e = "'args' must be an array";
             return false;
           }
           s.args = j["args"];
         }
         return true;
       }},
      {"set",
       [](const Json& j, Step& s, std::string& e) {
         if (!Text(j, "set", s.path, e)) return false;
         // Presence is tested rather than content, so an explicit null is accepted as the value to
         // set.
         if (!j.contains("value")) {
           e = "missing 'value'";
           return false;
         }
         s.value = j["value"];
         return true;
       }},
      {"press", [](const Json& j, Step& s, std::string& e) { return Text(j, "press", s.name, e); }},
      {"hold",
       [](const Json& j, Step& s, std::string& e) {
         return Text(j, "hold", s.name, e) && Seconds(j, "for", s.seconds, e);
       }},
      {"input",
       [](const Json& j, Step& s, std::string& e) {
         // An empty object is refused because an empty map means "release everything" to the
         // `setInput` hook, not an input to hold.
         if (!j["input"].is_object() || j["input"].empty()) {
           e = "'input' must be an object of axis names to numbers";
           return false;
         }
         for (auto it = j["input"].begin(); it != j["input"].end(); ++it) {
           if (!it.value().is_number() && !it.value().is_boolean()) {
             e = "input '" + it.key() + "' must be a number";
             return false;
           }
           // Booleans are a shorthand for keys and buttons: {"key:W": true} is stored as 1 and
           // false as 0.
           s.axes[it.key()] = it.value().is_boolean() ? (it.value().get<bool>() ? 1.f : 0.f)
                                                      : it.value().get<float>();
         }
         return Seconds(j, "for", s.seconds, e);
       }},
      {"tilt",
       [](const Json& j, Step& s, std::string& e) {
         const Json& t = j["tilt"];
         if (!t.is_array() || t.size() != 3 || !t[0].is_number() || !t[1].is_number() ||
             !t[2].is_number()) {
           e = "'tilt' must be [x, y, z]";
           return false;
         }
         // The size and kind tests above must come first, as this loop reads exactly three
         // numbers.
         for (int k = 0; k < 3; ++k) s.tilt[k] = t[static_cast<size_t>(k)].get<float>();
         return Seconds(j, "for", s.seconds, e);
       }},
      {"teleport",
       [](const Json& j, Step& s, std::string& e) {
         if (!Text(j, "teleport", s.path, e)) return false;
         // The target has to be an object reference, so a path without the leading '@' is refused
         // here, before the scenario starts.
         if (!s.path.starts_with('@')) {
           e = "'teleport' must name an object as '@NAME'";
           return false;
         }
         if (!j.contains("to")) {
           e = "missing 'to'";
           return false;
         }
         const Json& to = j["to"];
         // The destination fills either `toPath` or `toPoint`, not both, so whoever runs the step
         // can tell the two forms apart by which one is set.
         if (to.is_string() && !to.get<std::string>().empty()) {
           s.toPath = to.get<std::string>();
           return true;
         }
         if (to.is_array() && to.size() == 3 && to[0].is_number() && to[1].is_number() &&
             to[2].is_number()) {
           s.toPoint =
               std::array<float, 3>{to[0].get<float>(), to[1].get<float>(), to[2].get<float>()};
           return true;
         }
         e = "'to' must be a path or [x, y, z]";
         return false;
       }},
      {"expect",
       [](const Json& j, Step& s, std::string& e) {
         // Takes the same conditions as `until`, but reads no `timeout`.
         return Text(j, "expect", s.path, e) && ParseCondition(j, s.condition, e);
       }},
      {"expect_log",
       [](const Json& j, Step& s, std::string& e) {
         // The text is not read through Text, so an empty string is accepted here and in
         // `expect_no_log`.
         if (!j["expect_log"].is_string()) {
           e = "'expect_log' must be a string";
           return false;
         }
         s.text = j["expect_log"].get<std::string>();
         return true;
       }},
      {"expect_no_log",
       [](const Json& j, Step& s, std::string& e) {
         if (!j["expect_no_log"].is_string()) {
           e = "'expect_no_log' must be a string";
           return false;
         }
         s.text = j["expect_no_log"].get<std::string>();
         return true;
       }},
      {"expect_event",
       [](const Json& j, Step& s, std::string& e) {
         if (!Text(j, "expect_event", s.name, e)) return false;
         // `params` may be left out; when given, it is stored as it stands, with no check on its
         // members.
         if (j.contains("params")) {
           if (!j["params"].is_object()) {
             e = "'params' must be an object";
             return false;
           }
           s.params = j["params"];
         }
         return true;
       }},
      {"snapshot",
       [](const Json& j, Step& s, std::string& e) {
         if (!Text(j, "snapshot", s.label, e)) return false;
         if (!j.contains("read") || !j["read"].is_array()) {
           e = "'read' must be an array of paths";
           return false;
         }
         // Paths are kept in file order, duplicates included. An empty array passes and leaves
         // nothing to read.
         for (const Json& p : j["read"]) {
           if (!p.is_string() || p.get<std::string>().empty()) {
             e = "'read' must hold only non-empty paths";
             return false;
           }
           s.reads.push_back(p.get<std::string>());
         }
         return true;
       }},
      {"pause",
       [](const Json& j, Step& s, std::string& e) {
         if (!j["pause"].is_boolean()) {
           e = "'pause' must be true or false";
           return false;
         }
         // `pause` and `focus` both store their value in `flag`, so its meaning depends on the
         // step's kind.
         s.flag = j["pause"].get<bool>();
         return true;
       }},
      {"focus",
       [](const Json& j, Step& s, std::string& e) {
         if (!j["focus"].is_boolean()) {
           e = "'focus' must be true or false";
           return false;
         }
         s.flag = j["focus"].get<bool>();
         return true;
       }},
      {"quit",
       [](const Json& j, Step&, std::string& e) {
         if (j["quit"] != true) {
           e = "'quit' must be true";
           return false;
         }
         return true;
       }},
  };
  return kinds;
}

// The parser builds any depth, but copying or walking a document recurses: refuse text nested
// deeper than the remote readers accept, before parsing it.
bool CheckNesting(std::string_view text, std::string& error) {
  // Counts open brackets in one pass without recursion, so the check itself cannot run out of
  // stack on deep input. Brackets inside strings are skipped: ["[["] has depth 1.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string and a following bracket
        // is not miscounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // A depth of exactly kMaxDepth still passes; the next opening bracket is refused.
      if (++depth > rt::json::kMaxDepth) {
        error = "not valid JSON: arrays and objects nested deeper than " +
                std::to_string(rt::json::kMaxDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      // Whether brackets match is not checked here; Json::parse rejects a stray or mismatched one.
      --depth;
    }
  }
  return true;
}

// Store values are single numbers or strings. Booleans, null, arrays and objects are refused, and
// the message names the offending key.
bool CheckStore(const Json& store, std::string& error) {
  if (!store.is_object()) {
    error = "'store' must be an object of keys to values";
    return false;
  }
  for (auto it = store.begin(); it != store.end(); ++it) {
    const Json& v = it.value();
    if (!v.is_number() && !v.is_string()) {
      error = "store key '" + it.key() + "' must be a number or a string";
      return false;
    }
  }
  return true;
}

// Every member is optional and is checked only when present, so an empty object is valid.
bool CheckRemote(const Json& remote, std::string& error) {
  if (!remote.is_object()) {
    error = "'remote' must be an object";
    return false;
  }
  if (remote.contains("status")) {
    const Json& s = remote["status"];
    // A status that is not a string differs from all three texts, so it is refused without a
    // separate kind test.
    if (s != "ok" && s != "fail" && s != "unavailable") {
      error = "remote 'status' must be \"ok\", \"fail\" or \"unavailable\"";
      return false;
    }
  }
  if (remote.contains("latency") &&
      (!remote["latency"].is_number() || remote["latency"].get<double>() < 0)) {
    error = "remote 'latency' must be a non-negative number";
    return false;
  }
  if (remote.contains("values")) {
    if (!remote["values"].is_object()) {
      error = "remote 'values' must be an object";
      return false;
    }
    // Values must be flat: null, arrays and nested objects are refused.
    for (auto it = remote["values"].begin(); it != remote["values"].end(); ++it) {
      if (!it.value().is_string() && !it.value().is_number() && !it.value().is_boolean()) {
        error = "remote value '" + it.key() + "' must be a text or a number";
        return false;
      }
    }
  }
  return true;
}

// Checks the ad settings in two groups, switches and non-negative amounts. A new setting belongs
// in the list of its kind, or it passes unchecked.
bool CheckAds(const Json& ads, std::string& error) {
  if (!ads.is_object()) {
    error = "'ads' must be an object";
    return false;
  }
  for (const char* b : {"fill", "reward"}) {
    if (ads.contains(b) && !ads[b].is_boolean()) {
      error = std::string("ads '") + b + "' must be true or false";
      return false;
    }
  }
  for (const char* n : {"latency", "revenue", "close_after"}) {
    if (ads.contains(n) && (!ads[n].is_number() || ads[n].get<double>() < 0)) {
      error = std::string("ads '") + n + "' must be a non-negative number";
      return false;
    }
  }
  return true;
}

}  // namespace

// Gives the member name that ParseCondition read the operator from. Error texts quote it, so its
// spellings must stay the same as in that table.
const char* Condition::name() const {
  switch (op) {
    case Op::Equals:
      return "equals";
    case Op::AtLeast:
      return "at_least";
    case Op::AtMost:
      return "at_most";
    case Op::Not:
      return "not";
    case Op::Near:
      return "near";
  }
  return "?";
}

std::optional<Scenario> ParseScenario(const std::string& text, std::string& error) {
  // This has to run before the parse: the document is copied and walked afterwards, and both
  // recurse as deep as the text nests.
  if (!CheckNesting(text, error)) return std::nullopt;
  Json doc;
  // Json::parse throws on malformed text; the catch turns that into the error return callers
  // expect.
  try {
    doc = Json::parse(text);
  } catch (const std::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "the scenario must be a JSON object";
    return std::nullopt;
  }
  Scenario sc;
  if (doc.contains("name")) {
    if (!doc["name"].is_string()) {
      error = "'name' must be a string";
      return std::nullopt;
    }
    sc.name = doc["name"].get<std::string>();
  }
  if (doc.contains("seed")) {
    // The parser stores whole numbers without a minus sign as unsigned, so this one test refuses
    // -1, 1.5 and 1.0 while keeping the full 64-bit range.
    if (!doc["seed"].is_number_unsigned()) {
      error = "'seed' must be a whole number of at least 0";
      return std::nullopt;
    }
    sc.seed = doc["seed"].get<uint64_t>();
  }
  if (doc.contains("start")) {
    const Json& s = doc["start"];
    // A value that is not a string fails these comparisons too, so the conversion to text below
    // cannot throw.
    if (s != "boot" && s != "city" && s != "sandbox") {
      error = "'start' must be \"boot\" or \"city\"";
      return std::nullopt;
    }
    sc.start = s.get<std::string>();
  }
  if (doc.contains("store")) {
    if (!CheckStore(doc["store"], error)) return std::nullopt;
    sc.store = doc["store"];
  }
  if (doc.contains("remote")) {
    if (!CheckRemote(doc["remote"], error)) return std::nullopt;
    sc.remote = doc["remote"];
  }
  if (doc.contains("ads")) {
    if (!CheckAds(doc["ads"], error)) return std::nullopt;
    sc.ads = doc["ads"];
  }
  // The one top-level member that is required, though an empty array is accepted.
  if (!doc.contains("steps") || !doc["steps"].is_array()) {
    error = "'steps' must be an array";
    return std::nullopt;
  }
  int index = 0;
  for (const Json& j : doc["steps"]) {
    // Captures `index` by reference, so the message carries the number of the step being read,
    // counted from 0.
    auto fail = [&](const std::string& why) {
      error = "step " + std::to_string(index) + ": " + why;
      return std::nullopt;
    };
    if (!j.is_object()) return fail("must be an object");
    const std::pair<std::string, Check>* kind = nullptr;
    int kinds = 0;
    // Searches the whole table to catch a step with two kinds, such as {"wait": 1, "press": "X"}.
    // It follows that a new kind must not share its name with a member other kinds use, such as
    // `value`, `to` or `for`, or those steps would be refused.
    for (const auto& k : Kinds()) {
      if (j.contains(k.first)) {
        kind = &k;
        ++kinds;
      }
    }
    if (kinds == 0) {
      // Listing the members makes a misspelling visible: {"wiat": 1} gives "unknown step kind
      // (members: wiat)".
      std::string keys;
      for (auto it = j.begin(); it != j.end(); ++it) keys += (keys.empty() ? "" : ", ") + it.key();
      return fail("unknown step kind (members: " + (keys.empty() ? std::string("none") : keys) +
                  ")");
    }
    if (kinds > 1) return fail("names more than one step kind");
    Step step;
    step.index = index;
    step.kind = kind->first;
    std::string why;
    // The kind's own message gets the step and kind in front: {"hold": "Gas"} as the third step
    // gives "step 2: (hold) missing 'for'".
    if (!kind->second(j, step, why)) return fail("(" + step.kind + ") " + why);
    sc.steps.push_back(std::move(step));
    // Advances only after the step is stored, so `step.index` equals its position in `sc.steps`.
    ++index;
  }
  return sc;
}

}  // namespace app
