#pragma once
// The player's house: where the rider is put when he walks in (and where he wakes), where he
// comes out, and the sleep scene that ends the day.

#include "engine/anim/playable_director.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/character_controller.h"

namespace game {

class HouseManager : public rt::Component {
  RT_INSPECTABLE(HouseManager)
 public:
  /// Inside the house, and outside its door.
  rt::Ref<rt::Transform> spawnPos;
  rt::Ref<rt::Transform> exitPos;
  /// The rider's capsule, whose collider is off while he is moved.
  rt::Ref<rt::CharacterController> character;
  /// The sleep scene; its end calls DisappearSleep.
  rt::Ref<rt::PlayableDirector> sleepPlayableDirector;
  /// Times the rider went to bed since launch.
  int bedtimes = 0;

  void OnStart() override;
  void OnDestroyed() override;

  void SpawnPlayer();
  void CheckTimeToBed();
  void DisappearSleep();
  void ExitRoom();

 private:
  /// The rider's capsule: the authored one, else the on-foot character's.
  rt::CharacterController* Character();
  void MoveCharacter(const rt::Transform& to, bool turn);
  rt::Ref<rt::PlayableDirector> boundDirector_;
  rt::ListenerId sleepEnd_ = 0;
};

}  // namespace game
