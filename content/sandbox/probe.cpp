/*
 * Backs the sandbox component: it publishes the newest probe through a static pointer, lists
 * fields and operations for the inspector, and counts the engine callbacks it receives.
 */
#include "content/sandbox/probe.h"

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"

namespace content {

Probe* Probe::Instance = nullptr;

RT_INSPECT(ProbeRecord) {
  RT_FIELDS(i, Name, Cost);
}

RT_INSPECT(Probe) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, frames, steps, pauses, quits, speed, label, flag, mode, target, values, records,
            marker);
  RT_OPS(i, Add, Say, StartCountdown, Reset);
}

void Probe::OnCreate() {
  Instance = this;
}

void Probe::OnDestroyed() {
  // Destroying an older probe must not clear the pointer once a newer one has taken it.
  if (Instance == this) Instance = nullptr;
}

void Probe::OnAppPause(bool paused) {
  if (paused) ++pauses;
}

void Probe::Say(std::string line) {
  rt::Log::Info(line);
}

void Probe::StartCountdown(float seconds) {
  flag = false;
  // The lambda captures nothing: its arguments live in the coroutine's frame, while captures would
  // vanish with the temporary lambda at the first wait.
  StartRoutine([](Probe& self, float s) -> rt::Routine {
    co_await rt::WaitSeconds(s);
    self.flag = true;
    self.label = "done";
  }(*this, seconds));
}

void Probe::Reset() {
  frames = steps = pauses = quits = 0;
  flag = false;
  label = "idle";
}

}  // namespace content
