#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rt {
namespace {
TimeState& T() {
  return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
  const TimeState& t = T();
  return t.inFixedStep ? kFixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
  return T().smoothDeltaTime;
}
float Time::time() {
  return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
  const TimeState& t = T();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::fixedTime() {
  return static_cast<float>(T().fixedTime);
}
float Time::unscaledTime() {
  return static_cast<float>(T().realTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(T().realTime);
}
double Time::realtimeAsDouble() {
  return T().realTime;
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  T().timeScale = std::max(0.f, scale);
}
int64_t Time::frameCount() {
  return T().frameCount;
}
bool Time::inFixedTimeStep() {
  return T().inFixedStep;
}

void TimeState::BeginFrame(double realDelta) {
  ++frameCount;
  double clamped = std::clamp(realDelta, 0.0, double{kMaximumDeltaTime});
  unscaledDeltaTime = static_cast<float>(clamped);
  deltaTime = static_cast<float>(clamped * timeScale);
  time += clamped * timeScale;  // summed in double so long runs keep step boundaries exact
  realTime += realDelta;
  smoothDeltaTime =
      frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
}

bool TimeState::NextFixedStep() {
  // Frames that land exactly on a step boundary (9 frames of 1/90 s = 5 steps) take that
  // step now rather than one frame late.
  if (fixedTime + kFixedDeltaTime <= time + kClockTolerance) {
    fixedTime += kFixedDeltaTime;
    return true;
  }
  return false;
}

}  // namespace rt
