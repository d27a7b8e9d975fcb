/*
 * Decides what one use of the bag does from three things: whether food is inside, whether the bag
 * is open and whether food is offered. InteractFood makes that choice and calls the open, close,
 * push and pop steps. Open and Close play a sound and fire an animator trigger, and OnOpen and
 * OnClose then record the new state; without a usable animator they are called directly.
 */
#include "game/rider/bag.h"

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "game/ui/audio_control.h"

namespace game {

RT_INSPECT(Bag) {
  RT_FIELDS(i, animator, isOpen, itemPar, item, highLight);
  RT_OPS(i, IsOpen, InteractFood, PushItem, PopItem, Open, Close, OnOpen, OnClose, High, UnHigh);
}

namespace {

void PlaceUnder(rt::SceneObject& obj, rt::Transform* parent) {
  // The parent is set first, so that the zero position and identity rotation are relative to it.
  obj.transform().SetParent(parent);
  obj.transform().SetLocalPosition({});
  obj.transform().SetLocalRotation(rt::Quaternion::Identity());
}

}  // namespace

bool Bag::InteractFood(rt::SceneObject* push, rt::Transform* hand) {
  if (item) {
    if (!isOpen) {
      if (!hand) {
        // Taking the food out needs a hand to put it in; leaving it in the bag loses nothing.
        rt::Log::Error("Bag: no hand to take the food into; it stays in the bag");
        return false;
      }
      // The food moves to the hand in this same call, without waiting for the opening animation to
      // end.
      Open();
      PopItem(hand);
      return true;
    }
    // Food inside an open bag stays there: this use only shuts the bag, and `push` is ignored.
    Close();
    return false;
  }
  if (push) {
    if (!isOpen) Open();
    PushItem(push);
    return false;
  }
  if (isOpen) {
    Close();
  } else {
    Open();
  }
  return false;
}

void Bag::PushItem(rt::SceneObject* obj) {
  if (!obj) return;
  item = obj;
  // Without itemPar the food still counts as in the bag but keeps its current parent and place.
  if (itemPar) PlaceUnder(*obj, itemPar.get());
}

void Bag::PopItem(rt::Transform* hand) {
  // With no hand the item reference is kept, so the food is not lost.
  if (!item || !hand) return;
  PlaceUnder(*item, hand);
  item = nullptr;
}

void Bag::Open() {
  if (isOpen) return;
  if (AudioControl::Instance) AudioControl::Instance->PlayOpenBag();
  // Without an animation nothing would ever report the end, and the bag would stay shut.
  if (!animator || !animator->controller()) {
    OnOpen();
    return;
  }
  animator->SetTrigger("Open");
}

void Bag::Close() {
  if (!isOpen) return;
  if (AudioControl::Instance) AudioControl::Instance->PlayCloseBag();
  if (!animator || !animator->controller()) {
    OnClose();
    return;
  }
  animator->SetTrigger("Close");
}

void Bag::OnOpen() {
  isOpen = true;
}

void Bag::OnClose() {
  isOpen = false;
}

void Bag::High() {
  if (highLight) highLight->SetEnabled(true);
}

void Bag::UnHigh() {
  if (highLight) highLight->SetEnabled(false);
}

}  // namespace game
