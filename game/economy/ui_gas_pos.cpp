/*
 * Keeps a HUD marker over the gas station. Active captures the station's position, and
 * OnAfterFrame projects it and writes the distance while the camera is usable. Otherwise that call
 * just fetches the main camera, and drawing resumes on a later one. A station that moves is not
 * followed until Active runs again.
 */
#include "game/economy/ui_gas_pos.h"

#include <algorithm>

#include "engine/format/format.h"
#include "engine/ui/canvas.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(UiGasPos) {
  RT_FIELDS(i, gas1, thisRect, cam, pos, dis, margin, distanceTxt, distanceText);
  RT_OPS(i, Active, Deactive, UpdatePosition, UpdateDistance);
}

bool UiGasPos::CamUsable() const {
  return cam && cam->object().IsActive();
}

void UiGasPos::OnEnabled() {
  // Puts the marker back at its anchor, so it glides in from there and not from where it was last
  // shown.
  if (thisRect) thisRect->anchoredPosition = {0, 0};
  Active();
}

void UiGasPos::Active() {
  if (!object().IsSelfActive()) object().SetActive(true);
  if (!CamUsable()) cam = rt::Camera::main();
  if (gas1) pos = gas1->transform().position();
}

void UiGasPos::Deactive() {
  object().SetActive(false);
}

void UiGasPos::OnAfterFrame() {
  if (CamUsable()) {
    UpdatePosition();
    UpdateDistance();
  } else {
    cam = rt::Camera::main();
  }
}

void UiGasPos::UpdateDistance() {
  if (!cam) return;
  dis = rt::Vector3::Distance(cam->transform().position(), pos);
  distanceText = rt::FormatCustom(dis, "00.0") + "M";
  UiFields::SetText(distanceTxt.get(), distanceText);
}

void UiGasPos::UpdatePosition() {
  if (!cam) return;
  const float width = static_cast<float>(cam->pixelWidth());
  const float height = static_cast<float>(cam->pixelHeight());
  const rt::Vector3 p = cam->WorldToScreenPoint(pos);
  float x = p.x;
  float y = p.y;
  // Behind the camera a projected point comes out mirrored, so the side is taken from the camera's
  // right vector. With width 1920 and margin 30, x becomes 1890 or 30.
  if (p.z < 0) {
    const rt::Vector3 toStation = pos - cam->transform().position();
    x = rt::Vector3::Dot(toStation, cam->transform().right()) > 0 ? width - margin : margin;
    y = height / 2;
  }
  // std::clamp needs low <= high. On a screen 50 wide with margin 30, width - margin is 20, so max
  // raises the upper bound to 30.
  x = std::clamp(x, margin, std::max(margin, width - margin));
  y = std::clamp(y, margin, std::max(margin, height - margin));
  if (thisRect) {
    // The marker is anchored at the HUD's bottom-left corner, whose units are pixels divided by
    // the canvas's scale.
    const rt::Canvas* canvas = object().FindInParents<rt::Canvas>();
    const float scale = canvas ? std::max(canvas->ScaleFactorNow(), 0.01f) : 1.f;
    // The share of the remaining way covered this frame: 0.2 for a 0.02 s frame. The cap at 1
    // stops long frames from overshooting.
    const float k = std::clamp(rt::Time::frameDelta() * 10.f, 0.f, 1.f);
    thisRect->anchoredPosition =
        rt::Vector2::Lerp(thisRect->anchoredPosition, rt::Vector2{x, y} / scale, k);
  }
}

}  // namespace game
