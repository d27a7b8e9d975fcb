#pragma once
// Clocks. Game time is scaled by the time scale; real time is not.

#include <cstdint>

namespace rt {

/// The fixed physics step, in seconds of game time.
inline constexpr float kFixedDeltaTime = 0.02f;
/// The longest frame the game simulates; longer frames are clamped (a stall never
/// turns into a burst of catch-up steps).
inline constexpr float kMaximumDeltaTime = 0.3333333f;

/// Clocks are sums of frame times, so a deadline that falls on a frame boundary can miss it
/// by rounding; every "has this time come" test allows this much.
inline constexpr double kClockTolerance = 1e-7;

/// Read-only view of the clocks of the running engine.
class Time {
 public:
  /// Seconds of game time since the last frame; equals the fixed step inside physics steps.
  static float deltaTime();
  /// Real seconds since the last frame (clamped like deltaTime, not scaled).
  static float unscaledDeltaTime();
  /// Smoothed frame delta (the same value inside physics steps).
  static float smoothDeltaTime();
  static constexpr float fixedDeltaTime() { return kFixedDeltaTime; }
  /// Game seconds since start; the time of the current step inside physics steps.
  static float time();
  static double timeAsDouble();
  /// Game seconds at the start of the current physics step.
  static float fixedTime();
  /// Real seconds since start, unaffected by the time scale.
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeAsDouble();
  /// 1 runs normally, 0 stops game time (physics steps and game-time waits halt).
  static float timeScale();
  static void SetTimeScale(float scale);
  /// Frames since start (the first frame is 1).
  static int64_t frameCount();
  /// True while physics-step work runs.
  static bool inFixedTimeStep();
};

/// The engine's clock state; Engine advances it, Time reads it.
struct TimeState {
  double time = 0;       // game time at the current frame
  double fixedTime = 0;  // game time of the last physics step
  double realTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;

  /// Starts a frame that took `realDelta` seconds of real time.
  void BeginFrame(double realDelta);
  /// True (and advances fixedTime) while another physics step is due this frame.
  bool NextFixedStep();
};

}  // namespace rt
