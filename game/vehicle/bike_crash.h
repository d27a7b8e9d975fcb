#pragma once
// What makes a bike fall: a hard impact (the bike's horizontal velocity changes by more than
// about 25 km/h within one physics step: a wall, a car, a kerb taken at speed) or a lean past
// what the tyres can hold. The bike then loses control and lies where it falls, the rider is
// thrown off as a rag-doll carrying the bike's velocity and gets up beside it a couple of
// seconds later; the bike is lifted back with the grab key. Only a ridden bike crashes, and a
// running order goes on meanwhile.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/math/vector.h"

namespace game {

class UL_MotorCycleController;
class ESGrabVehicle;

class BikeCrash : public rt::Component {
  RT_INSPECTABLE(BikeCrash)
 public:
  /// m/s of horizontal velocity lost or turned within one step that counts as a crash.
  float impactSpeed = 25.f / 3.6f;
  /// Lean in degrees past which the bike goes down.
  float leanLimit = 65.f;
  /// Roll rate (rad/s) the falling bike is given toward the side it leans.
  float tipRate = 2.5f;
  /// Seconds of game time the thrown rider lies before getting up.
  float getUpSeconds = 2.5f;
  /// Seconds the rag-doll stays after the crash.
  float ragdollSeconds = 5.f;
  /// The bike's controller and mount (taken from the same object on start).
  rt::Ref<UL_MotorCycleController> motor;
  rt::Ref<ESGrabVehicle> grab;

  /// Crashes so far, and the rider lies on the street now.
  int crashes = 0;
  bool riderDown = false;
  /// Velocity of the bike's body at the previous step, m/s.
  rt::Vector3 lastVelocity;

  void OnStart() override;
  void OnStep() override;
  /// Makes the bike fall now (when a player rides it).
  void Crash();
  /// The thrown rider stands up beside the bike.
  void GetUp();

  /// After the controller, which reads the same velocity.
  int RunOrder() const override { return -80; }

 private:
  void ThrowRider(rt::Vector3 velocity);
  rt::Vector3 lastPosition_;
  float standingFor_ = 0;
  bool hasLast_ = false;
};

}  // namespace game
