#pragma once
// Pins the character's body to the bike's seat in every animation pass while it sits.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class ESGrabVehicle;

class ES_HumanEnter_Exit_Vehicle : public rt::Component {
  RT_INSPECTABLE(ES_HumanEnter_Exit_Vehicle)
 public:
  /// The bike the character sits on or is entering.
  rt::Ref<ESGrabVehicle> grabVehicle;
  /// An authored object hidden on start.
  rt::Ref<rt::SceneObject> GrabBtn;
  /// The character's animator, taken on start.
  rt::Ref<rt::Animator> animator;

  void OnStart() override;
  void OnPoseIK(int layer) override;
};

}  // namespace game
