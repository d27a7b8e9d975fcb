#include "game/input/ui_input_button.h"

#include "engine/inspect/inspector.h"
#include "engine/tween/transform_tweens.h"
#include "game/ui/audio_control.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The HUD's fuel gauge decides; a scene without a HUD (tests, tools) never runs dry.
bool HasFuel() {
  return !UIManager::Instance || UIManager::Instance->CheckGas();
}

constexpr float kPressedScale = 1.1f;
constexpr float kScaleSeconds = 0.5f;

}  // namespace

RT_INSPECT(UiInputButton) {
  RT_FIELDS(i, direction, inputManager, isHeld);
  RT_OPS(i, Press, Release);
}

void UiInputButton::OnFrame() {
  // A tank that runs dry during a hold lets the button go (without the tween).
  if (isHeld && !HasFuel()) Let(false);
}

void UiInputButton::OnPointerDown(rt::PointerEventData& /*e*/) {
  Press();
}

void UiInputButton::OnPointerUp(rt::PointerEventData& /*e*/) {
  Release();
}

void UiInputButton::Press() {
  isHeld = true;
  // With an empty tank the press only marks the button held; the next frame lets it go.
  if (!HasFuel()) return;
  if (direction == Direction::Wheelie && AudioControl::Instance)
    AudioControl::Instance->PlayWheelie();
  if (InputBike* bike = inputManager.get()) bike->SetDirection(direction, true);
  ScaleTo(kPressedScale);
}

void UiInputButton::Release() {
  Let(true);
}

void UiInputButton::Let(bool animate) {
  isHeld = false;
  if (InputBike* bike = inputManager.get()) bike->SetDirection(direction, false);
  if (animate) ScaleTo(1.f);
}

void UiInputButton::ScaleTo(float scale) {
  scaleTween_.Kill();
  scaleTween_ = rt::tween::Scale(transform(), scale, kScaleSeconds);
}

}  // namespace game
