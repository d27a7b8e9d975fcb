// The interface: pointer routing before the frame's steps and the draw list before the
// renderer. Installs the scenario's press and hold hooks, "@NAME.text", and the projection
// world-space canvases (the phone on the handlebar) are drawn through.

#include <memory>
#include <optional>

#include "app/facility.h"
#include "app/game_app.h"
#include "app/screenshot.h"
#include "engine/inspect/paths.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

std::optional<rt::inspect::Json> TextOf(rt::SceneObject& object) {
  rt::Text* text = object.Get<rt::Text>();
  if (!text) text = object.FindInChildren<rt::Text>();
  if (!text) return std::nullopt;
  return rt::inspect::Json(text->text);
}

std::optional<rt::Vector2> ProjectThroughMainCamera(rt::Vector3 world) {
  const rt::Camera* camera = rt::Camera::main();
  if (!camera) return std::nullopt;
  const rt::Vector3 p = camera->WorldToScreenPoint(world);
  if (!(p.z > 0)) return std::nullopt;
  return rt::Vector2{p.x, p.y};
}

}  // namespace

DELIVERY_FACILITY({"ui", 30, [](app::GameApp& app) -> std::unique_ptr<rt::Subsystem> {
                     auto driver = std::make_shared<rt::UiPointerDriver>();
                     app.hooks().press = [driver](const std::string& name) {
                       return driver->Press(name);
                     };
                     app.hooks().hold = [driver](const std::string& name, bool down) {
                       return driver->Hold(name, down);
                     };
                     rt::inspect::SetObjectProperty("text", TextOf);
                     rt::Canvas::SetWorldProjector(ProjectThroughMainCamera);
                     auto ui = std::make_unique<rt::UiSystem>();
                     // Headless runs without pictures skip building what nobody draws.
                     ui->SetDrawListWanted(
                         [] { return app::CurrentRenderState().renderer != nullptr; });
                     return ui;
                   }});
