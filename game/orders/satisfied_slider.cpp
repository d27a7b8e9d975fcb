/*
 * Runs a level from 1 down to 0 with a tween and turns that level into a rating. StartSlider
 * resets all state and starts the tween, which passes each new level to Step; Step stores it,
 * blends the fill colour and greys the icons as the level falls. CaculateResult reads whatever
 * level is stored at that moment, so it serves both a bar that ran out and one frozen by Stop.
 */
#include "game/orders/satisfied_slider.h"

#include <algorithm>

#include "engine/inspect/inspector.h"
#include "engine/inspect/json_value.h"
#include "engine/tween/transform_tweens.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(SatisfiedSlider) {
  RT_FIELDS(i, slider, fillImage, startColor, endColor, iconImages, result, scaledIcons, value,
            fillColor);
  RT_OPS(i, StartSlider, Stop, CaculateResult, ResetSlider, ShowSlider, HideSlider, ScaleImage,
         ResetImage, Step);
}

void SatisfiedSlider::OnStart() {
  ResetSlider();
  HideSlider();
}

void SatisfiedSlider::SetValue(float v) {
  value = v;
  UiFields::Set(slider.get(), "Slider", "value", rt::inspect::FloatToJson(v));
}

void SatisfiedSlider::ResetImage() {
  for (const auto& icon : iconImages) {
    if (!icon) continue;
    rt::tween::KillAll(icon->transform());
    // 0.6 is the resting scale, the same one the bounce in ScaleImage settles back to.
    icon->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    UiFields::SetColor(icon.get(), "Image", rt::Color(1, 1, 1, 1));
  }
}

void SatisfiedSlider::ResetSlider() {
  ResetImage();
  result = 0;
  // The old tween must end before the level goes back to 1, or its next update would overwrite the
  // reset.
  if (currentTween.IsActive()) currentTween.Kill();
  SetValue(1);
  fillColor = startColor;
  UiFields::SetColor(fillImage.get(), "Image", fillColor);
  scaledIcons.fill(false);
}

void SatisfiedSlider::ShowSlider() {
  object().SetActive(true);
}

void SatisfiedSlider::HideSlider() {
  object().SetActive(false);
}

void SatisfiedSlider::StartSlider(float time) {
  ShowSlider();
  ResetSlider();
  // The tween starts from the current value, which ResetSlider has just set to 1. With a time of
  // 60, the level is 0.75 after 15 seconds. At the end it is 0, so running out rates 1.
  currentTween = rt::tween::To([this] { return value; }, [this](float x) { Step(x); }, 0.f, time)
                     .Ease(rt::Ease::Linear)
                     .SetTarget(this)
                     .Then([this] { CaculateResult(); });
}

void SatisfiedSlider::Step(float x) {
  SetValue(x);
  // Only the blend factor is clamped; the stored level keeps x as given. With the default colours,
  // x = 0.25 gives red 0.75 and green 0.25.
  const float k = std::clamp(x, 0.f, 1.f);
  fillColor = rt::Color(
      endColor.r + (startColor.r - endColor.r) * k, endColor.g + (startColor.g - endColor.g) * k,
      endColor.b + (startColor.b - endColor.b) * k, endColor.a + (startColor.a - endColor.a) * k);
  UiFields::SetColor(fillImage.get(), "Image", fillColor);
  // At most one icon is greyed per step, and its flag stops the bounce from restarting while the
  // level stays in the same band.
  if (x >= 0.99f && !scaledIcons[0]) {
    ScaleImage(0);
  } else if (x >= 0.65f && x < 0.66f && !scaledIcons[1]) {
    ScaleImage(1);
  } else if (x >= 0.32f && x < 0.33f && !scaledIcons[2]) {
    ScaleImage(2);
  } else if (x >= 0.f && x < 0.1f && !scaledIcons[3]) {
    ScaleImage(3);
  }
}

void SatisfiedSlider::ScaleImage(int i) {
  if (i < 0 || i >= static_cast<int>(scaledIcons.size())) return;
  // The flag is set before the icon is looked up, so a missing icon counts as done and is not
  // tried again on later steps.
  scaledIcons[static_cast<size_t>(i)] = true;
  if (static_cast<size_t>(i) >= iconImages.size() || !iconImages[static_cast<size_t>(i)]) return;
  rt::SceneObject& icon = *iconImages[static_cast<size_t>(i)];
  UiFields::SetColor(&icon, "Image", rt::Color(0.5f, 0.5f, 0.5f, 1));
  rt::Ref<rt::SceneObject> iconRef(&icon);
  rt::tween::Scale(icon.transform(), 0.7f, 0.3f)
      .Ease(rt::Ease::OutBack)
      .SetTarget(&icon)
      .Then([iconRef] {
        // The icon is checked again because the second half of the bounce starts 0.3 seconds after
        // the first.
        if (iconRef) {
          rt::tween::Scale(iconRef->transform(), 0.6f, 0.3f)
              .Ease(rt::Ease::InOutSine)
              .SetTarget(iconRef.get());
        }
      });
}

void SatisfiedSlider::Stop() {
  if (currentTween.IsActive()) currentTween.Kill();
}

// A level of 0.7 rates 3, 0.5 rates 2 and 0.2 rates 1.
void SatisfiedSlider::CaculateResult() {
  const float v = value;
  if (v == 1.0f) {
    result = 4;
  } else if (v >= 0.66f) {
    result = 3;
  } else if (v >= 0.33f) {
    result = 2;
  } else {
    result = 1;
  }
}

}  // namespace game
