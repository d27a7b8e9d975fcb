#pragma once
// Clocks. Game time is scaled by the time scale; real time is not.

#include <cstdint>

namespace rt {

/// The fixed physics step, in seconds of game time.
inline constexpr float kStepDelta = 0.02f;
/// The longest frame the game simulates; longer frames are clamped (a stall never
/// turns into a burst of catch-up steps).
inline constexpr float kMaxFrameDelta = 0.3333333f;

/// Clocks are sums of frame times, so a deadline that falls on a frame boundary can miss it
/// by rounding; every "has this time come" test allows this much.
inline constexpr double kClockTolerance = 1e-7;

/// Read-only view of the clocks of the running engine.
class Time {
 public:
  /// Seconds of game time since the last frame; equals the fixed step inside physics steps.
  static float frameDelta();
  /// Real seconds since the last frame (clamped like frameDelta, not scaled).
  static float realFrameDelta();
  /// Smoothed frame delta (the same value inside physics steps).
  static float smoothedFrameDelta();
  static constexpr float stepDelta() { return kStepDelta; }
  /// Game seconds since start; the time of the current step inside physics steps.
  static float game();
  static double gameAsDouble();
  /// Game seconds at the start of the current physics step.
  static float stepTime();
  /// Real seconds since start, unaffected by the time scale.
  static float unscaled();
  static float real();
  static double realAsDouble();
  /// 1 runs normally, 0 stops game time (physics steps and game-time waits halt).
  static float scale();
  static void SetScale(float scale);
  /// Frames since start (the first frame is 1).
  static int64_t frame();
  /// True while physics-step work runs.
  static bool inStep();
};

/// The engine's clock state; Engine advances it, Time reads it.
struct TimeState {
  double game = 0;      // game time at the current frame
  double stepTime = 0;  // game time of the last physics step
  double real = 0;
  float frameDelta = 0;
  float realFrameDelta = 0;
  float smoothedFrameDelta = 0;
  float scale = 1;
  int64_t frame = 0;
  bool inStep = false;

  /// Starts a frame that took `realDelta` seconds of real time.
  void BeginFrame(double realDelta);
  /// True (and advances stepTime) while another physics step is due this frame.
  bool NextFixedStep();
};

}  // namespace rt
