/*
 * Runs one customer point through a delivery. Enabling it resets the state and sets the customer
 * waiting, the trigger's enter and exit hide and restore the markers, and Done hands over the food
 * and sends the customer off. The object is hidden once the customer's walk calls back, and the
 * next enable starts a fresh round.
 */
#include "game/orders/drop_pos.h"

#include "engine/inspect/inspector.h"
#include "engine/tween/transform_tweens.h"
#include "game/orders/order_calls.h"
#include "game/orders/order_manager.h"
#include "game/orders/pick_up_pos.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(DropPos) {
  RT_FIELDS(i, receivePos, col, thing, posHighlight, pp, isDone, pointer, minimapCam, emoji,
            radius);
  RT_OPS(i, RiderEnter, RiderExit, Done);
}

void DropPos::OnEnabled() {
  if (pointer) pointer->object().SetActive(true);
  // Done leaves this true and the trigger off, so both are reset on every enable; otherwise a
  // reused point would ignore exits and raise no enter.
  isDone = false;
  if (posHighlight) posHighlight->SetActive(true);
  if (col) col->SetEnabled(true);
  if (pp) {
    pp->StandWait();
    if (OrderManager::Instance) pp->SetTarget(OrderManager::Instance->Player.get());
  }
  if (UIManager::Instance) minimapCam = UIManager::Instance->minimapCam;
}

void DropPos::OnFrame() {
  if (pointer && minimapCam) {
    PlaceMinimapMarker(*pointer, *minimapCam, transform().position(), radius);
  }
}

void DropPos::OnVolumeEnter(rt::Collider&) {
  RiderEnter();
}

void DropPos::OnVolumeExit(rt::Collider&) {
  RiderExit();
}

void DropPos::RiderEnter() {
  if (posHighlight) posHighlight->SetActive(false);
  if (pointer) pointer->object().SetActive(false);
}

void DropPos::RiderExit() {
  // Once the order is handed over the markers stay hidden, even if an exit still arrives.
  if (isDone) return;
  if (pointer) pointer->object().SetActive(true);
  if (posHighlight) posHighlight->SetActive(true);
}

void DropPos::Done(rt::SceneObject* food) {
  if (emoji) emoji->ShowHappy();
  isDone = true;
  if (col) col->SetEnabled(false);
  OrderCalls::PointDone(col.get());
  if (posHighlight) posHighlight->SetActive(false);
  if (!food) {
    // Nothing to hand over: the customer still leaves, so the point does not stay up forever.
    if (pp) {
      rt::Ref<DropPos> self(this);
      pp->Back([self] {
        if (self) self->Hide();
      });
    } else {
      Hide();
    }
    return;
  }
  rt::Ref<rt::SceneObject> thingRef(food);
  if (receivePos) {
    food->transform().SetParent(receivePos.get());
    rt::tween::LocalMove(food->transform(), {}, kReceiveSeconds).SetTarget(food);
  }
  // The callback may run much later, so it holds references and tests them again: the food or this
  // point can be destroyed while the customer walks.
  rt::Ref<DropPos> self(this);
  auto finish = [self, thingRef] {
    if (thingRef) rt::Destroy(thingRef.get());
    if (self) self->Hide();
  };
  if (pp) {
    pp->Back(finish);
  } else {
    finish();
  }
}

void DropPos::Hide() {
  object().SetActive(false);
}

}  // namespace game
