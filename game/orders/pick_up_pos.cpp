/*
 * Runs a restaurant point from being shown to being hidden again. Enabling it resets the state
 * and, for food that is ready, spawns and attaches it; otherwise the first RiderEnter starts a
 * cooking bar and a routine that does so when cooking ends. OrderManager calls Done once the food
 * is taken, and the point then hides itself.
 */
#include "game/orders/pick_up_pos.h"

#include "engine/inspect/inspector.h"
#include "game/orders/order_calls.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(PickUpPos) {
  RT_FIELDS(i, col, thing, posHighlight, posCarry, pp, aIController, isDone, pointer, minimapCam,
            sliderParentTrs, slider, emoji, needToWait, hasAlready, doneCooking, radius,
            fillAmount);
  RT_OPS(i, RiderEnter, RiderExit, Done, ShowSlider);
}

// Distance is measured on the ground plane. With radius 95, a point 190 m along x from the camera
// is drawn 95 m along x, while one 50 m away is drawn in its true place.
void PlaceMinimapMarker(rt::Transform& marker, const rt::Transform& minimapCam, rt::Vector3 point,
                        float radius) {
  rt::Vector3 cam = minimapCam.position();
  rt::Vector3 d{point.x - cam.x, 0, point.z - cam.z};
  const float length = d.Magnitude();
  const float height = marker.position().y;
  if (length <= radius) {
    marker.SetPosition({point.x, height, point.z});
    return;
  }
  rt::Vector3 dir = length <= 1e-5f ? rt::Vector3{} : d / length;
  marker.SetPosition({cam.x + dir.x * radius, height, cam.z + dir.z * radius});
}

void PickUpPos::OnEnabled() {
  if (pointer) pointer->object().SetActive(true);
  // An order that failed while the food cooked left the cook on show; every order begins with
  // the restaurant's normal character.
  if (aIController && aIController->canCook) {
    if (aIController->cookModel) aIController->cookModel->SetActive(false);
    if (aIController->normalModel) aIController->normalModel->SetActive(true);
  }
  isDone = hasAlready = doneCooking = false;
  // Food that must be cooked is not spawned here but at the end of WaitThenAttachThing.
  if (!needToWait && OrderManager::Instance) {
    thing = OrderManager::Instance->GetThing();
    AttachThing();
    if (pp) pp->StandCarry();
  }
  if (posHighlight) posHighlight->SetActive(true);
  if (col) col->SetEnabled(true);
  if (pp && OrderManager::Instance) pp->SetTarget(OrderManager::Instance->Player.get());
  if (UIManager::Instance) minimapCam = UIManager::Instance->minimapCam;
}

void PickUpPos::OnDisabled() {
  // A point hidden mid-cooking (a failed order) starts its next order with an empty bar.
  fillTween_.Kill();
  if (sliderParentTrs) sliderParentTrs->SetActive(false);
}

void PickUpPos::OnFrame() {
  if (pointer && minimapCam) {
    PlaceMinimapMarker(*pointer, *minimapCam, transform().position(), radius);
  }
}

void PickUpPos::OnVolumeEnter(rt::Collider&) {
  RiderEnter();
}

void PickUpPos::OnVolumeExit(rt::Collider&) {
  RiderExit();
}

void PickUpPos::RiderEnter() {
  // hasAlready keeps a rider who leaves and returns from starting the cooking again.
  if (needToWait && !hasAlready) {
    hasAlready = true;
    if (pp) pp->Play("talk2");
    ShowSlider();
    StartRoutine(WaitThenAttachThing());
  }
  if (posHighlight) posHighlight->SetActive(false);
  if (pointer) pointer->object().SetActive(false);
}

void PickUpPos::RiderExit() {
  // After Done the marker and highlight must stay off while the cook is still walking away.
  if (isDone) return;
  if (pointer) pointer->object().SetActive(true);
  if (posHighlight) posHighlight->SetActive(true);
}

void PickUpPos::SetFill(float f) {
  fillAmount = f;
  if (slider) slider->material()->SetFloat("_FillAmount", f);
}

void PickUpPos::ShowSlider() {
  SetFill(0);
  if (sliderParentTrs) sliderParentTrs->SetActive(true);
  if (!aIController && pp) aIController = pp->object().Get<AIController>();
  if (aIController && aIController->canCook) aIController->ChangeToCook();
  fillTween_.Kill();
  // Only drives the bar. The food itself depends on the wait in WaitThenAttachThing, which uses
  // the same kCookSeconds so that both end together.
  fillTween_ = rt::tween::To([this] { return fillAmount; }, [this](float f) { SetFill(f); }, 1.f,
                             kCookSeconds)
                   .Ease(rt::Ease::Linear)
                   .SetTarget(this);
}

rt::Routine PickUpPos::WaitThenAttachThing() {
  co_await rt::WaitSeconds(kCookSeconds);
  doneCooking = true;
  OrderCalls::PlaySound("PlayTing");
  if (sliderParentTrs) sliderParentTrs->SetActive(false);
  // The tween is stopped before the reset, or a last update could fill the bar again.
  fillTween_.Kill();
  SetFill(0);
  if (aIController && aIController->canCook) aIController->ChangeToNomal();
  if (!thing && OrderManager::Instance) thing = OrderManager::Instance->GetThing();
  AttachThing();
  if (pp) pp->Play("talk1");
  if (emoji) emoji->ShowHappy();
}

void PickUpPos::AttachThing() {
  if (!thing || !posCarry) return;
  thing->transform().SetParent(posCarry.get());
  // Zeroed after the parent is set, so the food sits exactly on posCarry.
  thing->transform().SetLocalPosition({});
  thing->transform().SetLocalRotation(rt::Quaternion::Identity());
}

void PickUpPos::Done() {
  if (emoji) emoji->ShowHappy();
  isDone = true;
  if (col) col->SetEnabled(false);
  OrderCalls::PointDone(col.get());
  if (posHighlight) posHighlight->SetActive(false);
  // A cook who prepared the food stays put, so the point hides at once; otherwise hiding waits for
  // the walk to end.
  if (needToWait || !pp) {
    Hide();
    return;
  }
  pp->isLooking = false;
  // The callback runs seconds later, so it holds a Ref it can test in case the point is gone by
  // then.
  rt::Ref<PickUpPos> self(this);
  pp->Back([self] {
    if (self) self->Hide();
  });
}

void PickUpPos::Hide() {
  object().SetActive(false);
}

}  // namespace game
