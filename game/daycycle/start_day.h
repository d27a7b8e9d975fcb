#pragma once
// The wake-up scene in the house and the flag that the rider has left the house today (which
// lets the order loop begin).

#include "engine/anim/animator.h"
#include "engine/anim/playable_director.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class startDay : public rt::Component {
  RT_INSPECTABLE(startDay)
 public:
  /// The normal wake-up scene; its end calls UIManager.DisappearWakeUpTimeLine.
  rt::Ref<rt::PlayableDirector> playableDirector;
  /// Plays "Openeyes" after a night outdoors; its end calls StartPlayable.
  rt::Ref<rt::Animator> animator;
  /// Seconds the "Openeyes" state lasts before it calls StartPlayable.
  float openEyesSeconds = 2.f;
  /// The rider's model, hidden while the wake-up scene runs.
  rt::Ref<rt::SceneObject> player;
  /// The scene camera's pose.
  rt::Ref<rt::Transform> camPos;
  /// The rider has left the house today.
  bool hasStartedDay = false;
  /// Which scene ran last: 1 eyes-opening, 0 normal, -1 none yet.
  int lastWakeUp = -1;

  void OnStart() override;
  void OnDestroyed() override;

  void StartFallAsleepDay();
  void StartNormalDay();
  void StartPlayable();
  void ResetPos();

 private:
  rt::Ref<rt::PlayableDirector> boundDirector_;
  rt::ListenerId wakeEnd_ = 0;
};

}  // namespace game
