/*
 * Turns a drag into a walking direction. OnDrag stores the pointer's offset, in half sizes of the
 * area, unfiltered in input, and release zeroes it. The dead zone and length limit are applied on
 * each read, and the handle is placed with the same filter. Merging the named axes axis by axis
 * can make the pair longer than 1, which Direction corrects.
 */
#include "game/input/fixed_joystick.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/ui_rect.h"

namespace game {
namespace {

// The value of larger magnitude (the first on a tie).
float Larger(float a, float b) {
  return std::fabs(b) > std::fabs(a) ? b : a;
}

}  // namespace

RT_INSPECT(FixedJoystick) {
  RT_FIELDS(i, HandleRange, DeadZone, handle, useAxes, input);
  RT_OPS(i, Horizontal, Vertical, Direction);
}

rt::Vector2 FixedJoystick::ApplyDeadZone(rt::Vector2 raw, float deadZone) {
  const float length = raw.Magnitude();
  // The finite test catches NaN, which would pass the comparison. With a dead zone of 0.1, {0.05,
  // 0} gives zero, {0.5, 0} passes unscaled, and {3, 4} becomes {0.6, 0.8}.
  if (!std::isfinite(length) || length < deadZone) return {};
  return length > 1 ? raw / length : raw;
}

float FixedJoystick::Horizontal() const {
  const float stick = ApplyDeadZone(input, DeadZone).x;
  return useAxes ? Larger(stick, rt::Input::Axis("Horizontal")) : stick;
}

float FixedJoystick::Vertical() const {
  const float stick = ApplyDeadZone(input, DeadZone).y;
  return useAxes ? Larger(stick, rt::Input::Axis("Vertical")) : stick;
}

rt::Vector2 FixedJoystick::Direction() const {
  rt::Vector2 d{Horizontal(), Vertical()};
  const float length = d.Magnitude();
  // Two keys held give {1, 1}, about 1.41 long, which becomes about {0.71, 0.71}.
  return length > 1 ? d / length : d;
}

void FixedJoystick::OnPointerDown(rt::PointerEventData& e) {
  // A press counts as a drag, so touching off centre gives input before the pointer moves.
  OnDrag(e);
}

void FixedJoystick::OnDrag(rt::PointerEventData& e) {
  rt::UiRect* area = object().Get<rt::UiRect>();
  if (!area) return;
  rt::Vector2 local;
  if (!area->ScreenPointToLocal(e.position, local)) return;
  const rt::UiBox r = area->rect();
  const rt::Vector2 half = r.size() * 0.5f;
  // A collapsed area would mean dividing by zero below; input keeps its last value.
  if (half.x <= 0 || half.y <= 0) return;
  // Offset from the area's centre (the pivot need not be in the middle).
  const rt::Vector2 centre = r.center();
  // In an area 200 wide, a pointer 50 right of the centre gives x = 0.5.
  input = {(local.x - centre.x) / half.x, (local.y - centre.y) / half.y};
  if (rt::SceneObject* h = handle.get()) {
    if (auto* rect = h->Get<rt::UiRect>()) {
      const rt::Vector2 shown = ApplyDeadZone(input, DeadZone);
      rect->anchoredPosition = {shown.x * half.x * HandleRange, shown.y * half.y * HandleRange};
    }
  }
}

void FixedJoystick::OnPointerUp(rt::PointerEventData& /*e*/) {
  input = {};
  if (rt::SceneObject* h = handle.get()) {
    if (auto* rect = h->Get<rt::UiRect>()) rect->anchoredPosition = {};
  }
}

}  // namespace game
