#pragma once
// Pictures of the running game: `--screenshot FILE [--screenshot-at S]`, headless (off-screen
// rendering) or in the window.

#include <string>

#include "app/options.h"
#include "engine/render/texture.h"

namespace rt {
class RenderSystem;
}

namespace app {

class GameApp;

/// What the render facility shares with the screenshot code.
struct RenderState {
  /// Asked for before the app is made: render off screen even though the run is headless.
  bool offscreenRequested = false;
  /// The renderer of this run (null when the run does not render).
  rt::RenderSystem* renderer = nullptr;
  /// Set to copy each rendered frame into `frame` (cleared after a capture is taken).
  bool capture = false;
  /// Set to leave frames undrawn: a screenshot draws only the few frames before its shot.
  bool skipRender = false;
  rt::Texture frame;
  bool captured = false;
  /// Why there is no renderer, when there is none.
  std::string error;
};
RenderState& CurrentRenderState();

/// Runs the game headless for `options.screenshotAt` seconds of game time with off-screen
/// rendering and writes that frame to `options.screenshot`. 0 on success, 1 when nothing
/// could be drawn or written (with a message on stderr).
int RunHeadlessScreenshot(const Options& options);

/// Takes the frame just rendered and writes it as PNG; false with a message on failure.
bool WriteCapturedFrame(const std::string& path);

/// Until the city has content of its own, a city with no camera shows the renderer's lit
/// test scene, so a window or screenshot never shows an empty frame. Does nothing elsewhere.
void ShowStandInSceneIfEmpty();

/// Presses Play on the loading screen when it shows, so screenshots reach the city as the
/// headless run does (in windowed play the player clicks it).
void AdvancePastLoading(GameApp& game);

}  // namespace app
