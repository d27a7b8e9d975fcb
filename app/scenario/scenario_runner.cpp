/*
 * Prepares the game from a scenario, then plays its steps in order and gathers a JSON record of
 * each. Every step yields an Outcome, which Run merges into the step list and, on failure, also
 * turns into a line for the terminal. Waiting steps advance the game by calling Frame in a loop
 * bounded by real time, while the others act or read at once between frames. A failed step does
 * not end the run; a quit step or a signal does. Report reads live game state, so it must be
 * called while the game still exists.
 */
#include "app/scenario/scenario_runner.h"

#include "app/quit_signal.h"
#include "app/scenario/compare.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/input/input_events.h"
#include "engine/inspect/json_value.h"
#include "engine/inspect/paths.h"
#include "engine/inspect/value_ops.h"

namespace app {
namespace {

// A game-time wait with the time scale at 0 would never end; give up after this much real
// time past the wait itself.
constexpr double kStalledWaitGrace = 600.0;
// Applied separately to each of the two waits of a play step, so that step can take up to 120 s.
// The failure messages spell out 60 s and have to change with it.
constexpr double kPlayTimeout = 60.0;

double Real() {
  return rt::Time::realAsDouble();
}
double Game() {
  return rt::Time::gameAsDouble();
}

std::string Unavailable(const char* what) {
  return std::string(what) + " is not available in this build";
}

}  // namespace

ScenarioRunner::ScenarioRunner(GameApp& app, const Scenario& scenario)
    : app_(app), scenario_(scenario) {}

// RunUntil returns false for a signal as well as for a timeout, so Run asks here after each step
// to tell them apart. The run counts as failed even if the interrupted step itself held.
bool ScenarioRunner::StoppedBySignal(const Step& step) {
  if (!app_.QuitOnSignal()) return false;
  passed_ = false;
  failures_.push_back("step " + std::to_string(step.index) + " (" + step.kind +
                      "): stopped by signal " + std::to_string(PendingQuitSignal()));
  return true;
}

// A later call replaces the message of an earlier one, so a step with several errors reports the
// last.
void ScenarioRunner::Fail(Outcome& o, const std::string& message) {
  o.ok = false;
  o.record["message"] = message;
}

// The condition is tested before the signal and the deadline, so one that already holds costs no
// frame and one met by the last frame still counts. A single long frame can overrun the limit,
// because time is only checked between frames.
bool ScenarioRunner::RunUntil(const std::function<bool()>& done, double maxRealSeconds) {
  const double deadline = Real() + maxRealSeconds;
  while (!done()) {
    if (app_.QuitOnSignal()) return false;
    if (Real() >= deadline - rt::kClockTolerance) return false;
    app_.Frame();
  }
  return true;
}

// Waits on the game clock but gives up on the real one: a 2 s wait fails after 602 s of real time
// if game time stands still.
bool ScenarioRunner::RunGameSeconds(double seconds, std::string& why) {
  const double target = Game() + seconds;
  bool ok =
      RunUntil([&] { return Game() >= target - rt::kClockTolerance; }, seconds + kStalledWaitGrace);
  if (!ok) why = "game time did not advance (is the time scale 0?)";
  return ok;
}

// The store and the simulators are filled in before Start, so the game finds them in place when it
// boots. An error here is recorded under index -1 and fails the run, yet the game still starts and
// the steps still run.
bool ScenarioRunner::Setup() {
  bool ok = true;
  auto note = [&](const std::string& member, const std::string& error) {
    failures_.push_back(member + ": " + error);
    Json record = Json::object();
    record["index"] = -1;
    record["step"] = member;
    record["ok"] = false;
    record["message"] = error;
    steps_.push_back(record);
    ok = false;
  };
  rt::KeyValueStore& store = app_.store();
  for (auto it = scenario_.store.begin(); it != scenario_.store.end(); ++it) {
    const Json& v = it.value();
    // Integers are tested first because is_number() holds for them too: 3 is stored as an int, 3.5
    // as a float.
    if (v.is_number_integer()) {
      store.SetInt(it.key(), v.get<int>());
    } else if (v.is_number()) {
      store.SetFloat(it.key(), v.get<float>());
    } else {
      store.SetString(it.key(), v.get<std::string>());
    }
  }
  ScenarioHooks& hooks = app_.hooks();
  if (scenario_.remote) {
    std::string e = hooks.configureRemote ? hooks.configureRemote(*scenario_.remote)
                                          : Unavailable("the remote configuration simulator");
    if (!e.empty()) note("remote", e);
  }
  if (scenario_.ads) {
    std::string e =
        hooks.configureAds ? hooks.configureAds(*scenario_.ads) : Unavailable("the ad simulator");
    if (!e.empty()) note("ads", e);
  }
  app_.Start(scenario_.start);
  return ok;
}

bool ScenarioRunner::Run() {
  passed_ = Setup();
  for (const Step& step : scenario_.steps) {
    // Steps after a quit are neither run nor recorded.
    if (quit_) break;
    Outcome o = RunStep(step);
    // Checked before the outcome is recorded, so an interrupted wait is not also listed as a
    // timeout.
    if (StoppedBySignal(step)) break;
    Json record = Json::object();
    record["index"] = step.index;
    record["step"] = step.kind;
    if (!step.path.empty()) record["path"] = step.path;
    record["ok"] = o.ok;
    for (auto it = o.record.begin(); it != o.record.end(); ++it) record[it.key()] = it.value();
    steps_.push_back(record);
    if (!o.ok) {
      passed_ = false;
      // Builds one line from the parts that exist, for example "step 4 (until) PATH: timed out
      // after ...; actual 7".
      std::string line = "step " + std::to_string(step.index) + " (" + step.kind + ")";
      if (!step.path.empty()) line += " " + step.path;
      if (o.record.contains("message")) line += ": " + o.record["message"].get<std::string>();
      if (o.record.contains("actual")) line += "; actual " + o.record["actual"].dump();
      failures_.push_back(line);
    }
  }
  return passed_;
}

// A kind that matches no branch falls through and counts as held, so a new kind accepted by the
// parser needs a branch here as well.
ScenarioRunner::Outcome ScenarioRunner::RunStep(const Step& s) {
  Outcome o;
  ScenarioHooks& hooks = app_.hooks();
  std::string why;
  const std::string& k = s.kind;

  if (k == "wait") {
    if (!RunGameSeconds(s.seconds, why)) Fail(o, why);
  } else if (k == "wait_real") {
    const double target = Real() + s.seconds;
    // The limit lies one second beyond the target and the target is tested first, so only a signal
    // can end this wait early. That is why the result is ignored.
    RunUntil([&] { return Real() >= target - rt::kClockTolerance; }, s.seconds + 1.0);
  } else if (k == "frames") {
    for (int64_t i = 0; i < s.frames && !app_.QuitOnSignal(); ++i) app_.Frame();
  } else if (k == "until") {
    Json last;
    std::string lastError;
    // A path may be unreadable at first, for instance before its object exists, so a read error
    // only means trying again after the next frame. A good read clears the error; if the last try
    // failed, its error is reported instead of the timeout, while "actual" keeps the last value
    // that was read.
    bool held = RunUntil(
        [&] {
          rt::inspect::PathResult r = rt::inspect::Read(s.path);
          if (!r.ok) {
            lastError = r.error;
            return false;
          }
          lastError.clear();
          last = r.value;
          std::string ignored;
          return Holds(s.condition, r.value, ignored);
        },
        s.timeout);
    o.record["actual"] = last;
    if (!held) {
      Fail(o, lastError.empty()
                  ? "timed out after " + rt::DoubleText(s.timeout) + " s waiting for " +
                        s.condition.name() + " " + s.condition.value.dump()
                  : lastError);
    }
  } else if (k == "play") {
    // The press happens inside the condition: it is tried before each frame until it succeeds, and
    // is not repeated after that.
    if (!RunUntil([&] { return app_.PressPlayWhenReady(); }, kPlayTimeout)) {
      Fail(o, "the loading screen did not show its Play panel within 60 s");
    } else if (!RunUntil(
                   [&] {
                     rt::Scene* scene = rt::SceneManager::GetActiveScene();
                     return scene && scene->buildIndex() == content::kCityScene;
                   },
                   kPlayTimeout)) {
      Fail(o, "the city scene did not start within 60 s of pressing Play");
    } else {
      app_.Frame();  // the city's first frame: its start calls have run
    }
  } else if (k == "call") {
    rt::inspect::PathResult r = rt::inspect::Call(s.path, s.args);
    if (r.ok) {
      o.record["result"] = r.value;
    } else {
      Fail(o, r.error);
    }
  } else if (k == "set") {
    rt::inspect::PathResult r = rt::inspect::Write(s.path, s.value);
    if (!r.ok) Fail(o, r.error);
  } else if (k == "press") {
    o.record["object"] = s.name;
    std::string e = hooks.press ? hooks.press(s.name) : Unavailable("pointer input");
    if (!e.empty()) Fail(o, e);
  } else if (k == "hold") {
    o.record["object"] = s.name;
    std::string e = hooks.hold ? hooks.hold(s.name, true) : Unavailable("pointer input");
    // Once the press has worked, the release is sent even if the wait failed, so the object is not
    // left held for later steps. A stalled wait then hides any error from the release. The input
    // and tilt steps follow the same pattern.
    if (e.empty()) {
      bool ran = RunGameSeconds(s.seconds, why);
      e = hooks.hold(s.name, false);
      if (!ran) e = why;
    }
    if (!e.empty()) Fail(o, e);
  } else if (k == "input") {
    std::string e = hooks.setInput ? hooks.setInput(s.axes) : Unavailable("game input");
    if (e.empty()) {
      bool ran = RunGameSeconds(s.seconds, why);
      // An empty set of axes ends the input.
      e = hooks.setInput({});
      if (!ran) e = why;
    }
    if (!e.empty()) Fail(o, e);
  } else if (k == "tilt") {
    rt::Vector3 t{s.tilt[0], s.tilt[1], s.tilt[2]};
    std::string e = hooks.setTilt ? hooks.setTilt(t, true) : Unavailable("the accelerometer");
    if (e.empty()) {
      bool ran = RunGameSeconds(s.seconds, why);
      e = hooks.setTilt(t, false);
      if (!ran) e = why;
    }
    if (!e.empty()) Fail(o, e);
  } else if (k == "teleport") {
    rt::SceneObject* object = rt::inspect::ObjectOf(s.path, why);
    std::optional<rt::Vector3> to;
    // The target is looked up only once the object is found, so "why" holds the error of whichever
    // lookup failed.
    if (object) {
      if (s.toPoint) {
        to = rt::Vector3{(*s.toPoint)[0], (*s.toPoint)[1], (*s.toPoint)[2]};
      } else {
        to = rt::inspect::PositionOf(s.toPath, why);
      }
    }
    if (object && to) {
      app_.engine().Teleport(*object, *to);
      o.record["to"] =
          Json::array({rt::inspect::FloatToJson(to->x), rt::inspect::FloatToJson(to->y),
                       rt::inspect::FloatToJson(to->z)});
    } else {
      Fail(o, why);
    }
  } else if (k == "expect") {
    // Reads once, without running a frame; a value that needs time to settle calls for an until
    // step.
    rt::inspect::PathResult r = rt::inspect::Read(s.path);
    if (!r.ok) {
      Fail(o, r.error);
    } else {
      o.record["actual"] = r.value;
      if (!Holds(s.condition, r.value, why)) {
        o.record[s.condition.name()] = s.condition.value;
        Fail(o, why.empty()
                    ? std::string("expected ") + s.condition.name() + " " + s.condition.value.dump()
                    : why);
      }
    }
  } else if (k == "expect_log" || k == "expect_no_log") {
    bool written = rt::Log::WasWritten(s.text);
    o.record["text"] = s.text;
    // One test serves both kinds: expect_log fails when the line is missing, expect_no_log when it
    // is present.
    if (written != (k == "expect_log")) {
      Fail(o, written ? "the line was written" : "no such line was written");
    }
  } else if (k == "expect_event") {
    o.record["event"] = s.name;
    if (!hooks.analyticsEvents) {
      Fail(o, Unavailable("analytics"));
    } else {
      bool found = false;
      for (const Json& e : hooks.analyticsEvents()) {
        if (e.value("name", "") != s.name) continue;
        // Only the listed params have to match: {a: 1} accepts an event with {a: 1, b: 2}, and an
        // empty list accepts any event of that name.
        bool all = true;
        const Json& params = e.contains("params") ? e["params"] : Json::object();
        for (auto it = s.params.begin(); it != s.params.end() && all; ++it) {
          all = params.contains(it.key()) && JsonEquals(params[it.key()], it.value());
        }
        if (all) {
          found = true;
          break;
        }
      }
      if (!found) Fail(o, "no matching analytics event was logged");
    }
  } else if (k == "snapshot") {
    Json values = Json::object();
    for (const std::string& path : s.reads) {
      rt::inspect::PathResult r = rt::inspect::Read(path);
      // An unreadable path is stored as null and fails the step, but the remaining paths are still
      // read.
      values[path] = r.ok ? r.value : Json(nullptr);
      if (!r.ok) Fail(o, r.error);
    }
    // A repeated label replaces the earlier snapshot.
    snapshots_[s.label] = values;
  } else if (k == "pause") {
    app_.engine().SendApplicationPause(s.flag);
  } else if (k == "focus") {
    // As the window reports it: input hears of it with the next poll, components at once.
    rt::InputEvent e;
    e.kind = rt::InputEvent::Kind::Focus;
    e.value = s.flag ? 1.f : 0.f;
    rt::QueueInputEvent(e);
    app_.engine().SendApplicationFocus(s.flag);
  } else if (k == "quit") {
    app_.engine().SendApplicationQuit();
    quit_ = true;
  }
  return o;
}

Json ScenarioRunner::Report() const {
  Json report = Json::object();
  report["name"] = scenario_.name;
  // Taken from the game's config, not the scenario, because the command line may have overridden
  // the seed.
  report["seed"] = app_.config().seed;
  report["passed"] = passed_;
  report["steps"] = steps_;
  report["snapshots"] = snapshots_;
  Json log = Json::array();
  for (const rt::LogLine& line : rt::Log::Captured()) log.push_back(line.text);
  report["log"] = log;
  const ScenarioHooks& hooks = app_.hooks();
  report["analytics"] = hooks.analyticsEvents ? hooks.analyticsEvents() : Json::array();
  report["store"] = StoreToJson(app_.store());
  report["frames"] = rt::Time::frame();
  report["game_seconds"] = rt::Time::gameAsDouble();
  return report;
}

}  // namespace app
