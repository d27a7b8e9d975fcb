#pragma once
// The delivery bag on the bike's back: holds the food during the ride. It opens and closes
// by animation; isOpen changes only when the animation reports its end.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/outline.h"

namespace game {

class Bag : public rt::Component {
  RT_INSPECTABLE(Bag)
 public:
  rt::Ref<rt::Animator> animator;
  bool isOpen = false;
  /// Where an item sits inside the bag.
  rt::Ref<rt::Transform> itemPar;
  /// The food in the bag, or none.
  rt::Ref<rt::SceneObject> item;
  rt::Ref<rt::Outline> highLight;

  bool IsOpen() const { return isOpen; }

  /// The rider on foot uses the bag with `push` (the food in hand, or null); returns whether
  /// the rider now holds the food.
  bool InteractFood(rt::SceneObject* push, rt::Transform* hand);
  void PushItem(rt::SceneObject* obj);
  void PopItem(rt::Transform* hand);
  void Open();
  void Close();
  /// Animation ends.
  void OnOpen();
  void OnClose();
  void High();
  void UnHigh();
};

}  // namespace game
