#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace rt {
namespace {
TimeState& T() {
  return Engine::Current().time();
}
}  // namespace

float Time::frameDelta() {
  const TimeState& t = T();
  return t.inStep ? kStepDelta : t.frameDelta;
}
float Time::realFrameDelta() {
  return T().realFrameDelta;
}
float Time::smoothedFrameDelta() {
  return T().smoothedFrameDelta;
}
float Time::game() {
  return static_cast<float>(gameAsDouble());
}
double Time::gameAsDouble() {
  const TimeState& t = T();
  return t.inStep ? t.stepTime : t.game;
}
float Time::stepTime() {
  return static_cast<float>(T().stepTime);
}
float Time::unscaled() {
  return static_cast<float>(T().real);
}
float Time::real() {
  return static_cast<float>(T().real);
}
double Time::realAsDouble() {
  return T().real;
}
float Time::scale() {
  return T().scale;
}
void Time::SetScale(float scale) {
  T().scale = std::max(0.f, scale);
}
int64_t Time::frame() {
  return T().frame;
}
bool Time::inStep() {
  return T().inStep;
}

void TimeState::BeginFrame(double realDelta) {
  ++frame;
  double clamped = std::clamp(realDelta, 0.0, double{kMaxFrameDelta});
  realFrameDelta = static_cast<float>(clamped);
  frameDelta = static_cast<float>(clamped * scale);
  game += clamped * scale;  // summed in double so long runs keep step boundaries exact
  real += realDelta;
  smoothedFrameDelta =
      frame == 1 ? frameDelta : smoothedFrameDelta + (frameDelta - smoothedFrameDelta) * 0.2f;
}

bool TimeState::NextFixedStep() {
  // Frames that land exactly on a step boundary (9 frames of 1/90 s = 5 steps) take that
  // step now rather than one frame late.
  if (stepTime + kStepDelta <= game + kClockTolerance) {
    stepTime += kStepDelta;
    return true;
  }
  return false;
}

}  // namespace rt
