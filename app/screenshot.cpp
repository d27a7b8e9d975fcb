#include "app/screenshot.h"

#include <cstdio>

#include "app/autopilot_seat.h"
#include "app/data_dir.h"
#include "app/game_app.h"
#include "app/quit_signal.h"
#include "content/city/city_lights.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/render/render_settings.h"
#include "engine/render/sample_scene.h"

namespace app {
namespace {

// Frames drawn before a screenshot: the scene's first upload, then frames that settle
// anything drawn from the last frame (the shadow map, the minimap).
constexpr int kDrawnFrames = 4;

// A camera on the street in front of object `name` (its forward is the street side), looking
// back at it; the game's own screen cameras are switched off while it is used.
void LookFromStreet(const std::string& name) {
  rt::Scene* scene = rt::SceneManager::GetActiveScene();
  if (name.empty() || !scene || scene->buildIndex() != content::kCityScene) return;
  rt::SceneObject* target = rt::FindObjectIncludingInactive(name);
  if (!target) return;
  rt::SceneObject* view = rt::FindObject("ScreenshotCamera");
  if (!view) {
    view = &rt::CreateObject("ScreenshotCamera");
    view->Add<rt::Camera>().farClipPlane = 1500;
  }
  const rt::Transform& t = target->transform();
  const rt::Vector3 at = t.position() + rt::Vector3{0, 2.6f, 0};
  const rt::Vector3 side = t.right() * 3.f;
  view->transform().SetPosition(at + t.forward() * 11.f + side - rt::Vector3{0, 0.8f, 0});
  view->transform().LookAt(at);
  rt::Camera* mine = view->Get<rt::Camera>();
  for (rt::Camera* c : rt::Camera::allCameras()) {
    if (c != mine && !c->targetTexture) c->SetEnabled(false);
  }
}

void ApplyLight(const std::string& name) {
  rt::Scene* scene = rt::SceneManager::GetActiveScene();
  content::LightSet set;
  if (!scene || scene->buildIndex() != content::kCityScene ||
      !content::CityLights::Parse(name, set))
    return;
  content::CityLights::Apply(set);
}

}  // namespace

RenderState& CurrentRenderState() {
  static RenderState state;
  return state;
}

void ShowStandInSceneIfEmpty() {
  rt::Scene* scene = rt::SceneManager::GetActiveScene();
  if (!scene || scene->buildIndex() != content::kCityScene) return;
  if (!rt::Camera::allCameras().empty() || rt::FindObject("RenderSample")) return;
  rt::BuildRenderSampleScene();
}

void AdvancePastLoading(GameApp& game) {
  rt::Scene* scene = rt::SceneManager::GetActiveScene();
  if (scene && scene->buildIndex() == content::kLoadingScene) game.PressPlayWhenReady();
}

bool WriteCapturedFrame(const std::string& path) {
  RenderState& state = CurrentRenderState();
  if (!state.captured) {
    std::fprintf(stderr, "delivery: no frame was rendered for the screenshot\n");
    return false;
  }
  std::string error;
  if (!rt::WritePng(path, state.frame, true, error)) {
    std::fprintf(stderr, "delivery: screenshot not written: %s\n", error.c_str());
    return false;
  }
  std::printf("screenshot written to %s (%dx%d)\n", path.c_str(), state.frame.width,
              state.frame.height);
  return true;
}

int RunHeadlessScreenshot(const Options& options) {
  // The screenshot is a look at the game, not a session: keep the player's saves untouched
  // unless a data directory was named.
  TempDataDir temp;
  std::filesystem::path dataDir =
      options.dataDir.empty() ? temp.path() : std::filesystem::path(options.dataDir);
  rt::Log::SetEcho(options.verbose, true);
  RenderState& state = CurrentRenderState();
  state.offscreenRequested = true;
  // A picture for people to look at: smooth edges, whatever the per-frame budget.
  const int samplesBefore = rt::RenderSettings::antiAliasing;
  rt::RenderSettings::antiAliasing = 4;
  int code = 0;
  {
    AppConfig config;
    config.seed = options.seed.value_or(1);
    config.dataDir = dataDir;
    config.headless = true;
    GameApp game(config);
    if (!state.renderer) {
      std::fprintf(stderr, "delivery: cannot render off screen: %s\n", state.error.c_str());
      state.offscreenRequested = false;
      return 1;
    }
    game.Start("boot");
    // Frames run at the headless rate and only the last few before the shot are drawn (the
    // first of them uploads the scene and fills the shadow map); capturing starts a little
    // early so the frame that crosses the screenshot time is the one kept.
    const double at = options.screenshotAt;
    rt::Ref<game::Autopilot> bot;
    while (true) {
      if (game.QuitOnSignal()) break;
      const double now = rt::Time::gameAsDouble();
      state.skipRender = now + kDrawnFrames * GameApp::kHeadlessFrame < at;
      if (!state.skipRender) {
        LookFromStreet(options.screenshotFrom);
        ApplyLight(options.screenshotLight);
      }
      state.capture = now + 2 * GameApp::kHeadlessFrame >= at;
      game.Frame();
      AdvancePastLoading(game);
      if (options.autopilot) bot = SeatAutopilotInCity(bot);
      ShowStandInSceneIfEmpty();
      if (rt::Time::gameAsDouble() >= at && (state.captured || rt::Time::gameAsDouble() > at + 1))
        break;
    }
    if (PendingQuitSignal() != 0) {
      code = QuitSignalExitCode();
    } else {
      code = WriteCapturedFrame(options.screenshot) ? 0 : 1;
      game.engine().SendApplicationQuit();
    }
  }
  state = RenderState{};
  rt::RenderSettings::antiAliasing = samplesBefore;
  return code;
}

}  // namespace app
