#include "app/windowed_play.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/autopilot_seat.h"
#include "app/data_dir.h"
#include "app/game_app.h"
#include "app/headless_play.h"
#include "app/quit_signal.h"
#include "app/screenshot.h"
#include "content/app_requests.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/render/camera.h"

namespace app {

WindowState& CurrentWindowState() {
  static WindowState state;
  return state;
}

namespace {

/// Lets the player look around the stand-in scene: W/S or Up/Down move along the view, A/D
/// strafe, Left/Right turn, Q/E sink and rise. Only on the stand-in's camera.
class FlyCamera : public rt::Component {
  RT_INSPECTABLE(FlyCamera)
 public:
  float speed = 8.f;       ///< metres per second
  float turnSpeed = 70.f;  ///< degrees per second

  void OnFrame() override {
    const float dt = rt::Time::realFrameDelta();
    auto axis = [](const char* plus, const char* minus) {
      return (rt::Input::KeyHeld(plus) ? 1.f : 0.f) - (rt::Input::KeyHeld(minus) ? 1.f : 0.f);
    };
    rt::Transform& t = transform();
    float forward = axis("W", "S") + axis("Up", "Down");
    float side = axis("D", "A");
    float rise = axis("E", "Q");
    float turn = axis("Right", "Left");
    if (turn != 0) t.Rotate({0, turn * turnSpeed * dt, 0}, true);
    rt::Vector3 flatForward = t.forward();
    flatForward.y = 0;
    rt::Vector3 move =
        flatForward.Normalized() * forward + t.right() * side + rt::Vector3::Up() * rise;
    if (move.SqrMagnitude() > 0) t.Translate(move * (speed * dt), true);
  }
};

void GiveStandInCameraControls() {
  rt::SceneObject* root = rt::FindObject("RenderSample");
  if (!root) return;
  rt::Camera* camera = root->FindInChildren<rt::Camera>();
  if (camera && !camera->object().Get<FlyCamera>()) {
    camera->object().Add<FlyCamera>();
  }
}

// Sleeps until the next frame is due so frames come at a steady rate. When a frame runs long
// the schedule restarts from now instead of rushing to catch up.
class FramePacer {
 public:
  explicit FramePacer(double rate)
      : period_(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate))),
        next_(Clock::now() + period_) {}

  void Wait() {
    Clock::time_point now = Clock::now();
    if (now < next_) {
      std::this_thread::sleep_until(next_);
      next_ += period_;
    } else {
      next_ = now + period_;
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_;
};

}  // namespace

RT_INSPECT(FlyCamera) {
  RT_FIELDS(i, speed, turnSpeed);
}

int RunWindowedPlay(const Options& options) {
  // A screenshot run is a look at the game, not a session: it keeps away from the player's
  // saves unless a data directory was named, like the headless screenshot.
  const bool shooting = !options.screenshot.empty();
  std::optional<TempDataDir> temp;
  if (shooting && options.dataDir.empty()) temp.emplace();
  std::filesystem::path dataDir = !options.dataDir.empty() ? std::filesystem::path(options.dataDir)
                                  : temp                   ? temp->path()
                                                           : DefaultDataDir();
  rt::Log::SetEcho(options.verbose, true);
  WindowState& window = CurrentWindowState();
  RenderState& render = CurrentRenderState();
  int code = 0;
  bool fallBack = false;
  {
    AppConfig config;
    config.seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    config.dataDir = dataDir;
    config.headless = false;
    GameApp game(config);
    if (!window.window || !render.renderer) {
      std::fprintf(stderr, "delivery: no window (%s); playing headless\n",
                   window.error.empty() ? render.error.c_str() : window.error.c_str());
      fallBack = true;
    } else {
      game.Start("boot");
      FramePacer pacer(kTargetFrameRate);
      rt::Ref<game::Autopilot> bot;
      auto last = std::chrono::steady_clock::now();
      while (!window.quitRequested) {
        if (game.QuitOnSignal()) {
          code = QuitSignalExitCode();
          break;
        }
        auto now = std::chrono::steady_clock::now();
        // A stall (a dragged window, a debugger) counts as one long frame, not many.
        double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
        last = now;
        render.capture = shooting && rt::Time::gameAsDouble() + 2 * dt >= options.screenshotAt;
        game.Frame(dt);
        // The player clicks Play; a screenshot run presses it, as headless runs do.
        if (shooting) AdvancePastLoading(game);
        if (options.autopilot) bot = SeatAutopilotInCity(bot);
        // The fly camera only ever goes on the stand-in sample: the city has the rider's own
        // cameras, and nothing else may move them.
        ShowStandInSceneIfEmpty();
        GiveStandInCameraControls();
        if (content::TakeQuitRequest()) {
          // The pause menu's Quit: the same goodbye as closing the window.
          window.quitRequested = true;
          game.engine().SendApplicationQuit();
          break;
        }
        if (shooting && rt::Time::gameAsDouble() >= options.screenshotAt && render.captured) {
          code = WriteCapturedFrame(options.screenshot) ? 0 : 1;
          game.engine().SendApplicationQuit();
          break;
        }
        pacer.Wait();
      }
    }
  }
  window = WindowState{};
  render = RenderState{};
  if (!fallBack) return code;
  return options.screenshot.empty() ? RunHeadlessPlay(options) : RunHeadlessScreenshot(options);
}

}  // namespace app
