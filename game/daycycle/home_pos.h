#pragma once
// A trigger at the house: the entrance puts the rider inside (and, from 22:00, in bed), the
// exit lets him out into the street and starts the working day.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/collider.h"

namespace game {

class HouseManager;

class HomePos : public rt::Component {
  RT_INSPECTABLE(HomePos)
 public:
  rt::Ref<HouseManager> houseManager;
  /// This trigger is the entrance.
  bool spawnPos = false;
  /// This trigger is the exit.
  bool exitPos = false;
  /// Times the rider walked through (entrance or exit) since launch.
  int passes = 0;

  void OnVolumeEnter(rt::Collider& other) override;
  /// What a rider walking into the trigger causes (the trigger's work, callable by tests).
  void Enter();
};

}  // namespace game
