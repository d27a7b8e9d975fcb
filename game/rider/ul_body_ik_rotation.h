#pragma once
// Tilts the rider's body pivot forward under throttle, turns it with the handlebar at low
// speed, and lifts it off the seat while the bike is in the air.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace game {

class UL_MotorCycleController;
class Ul_Suspension;

enum class BikeType { motorbike = 0, Bicycle = 1 };

class Ul_BodyIkRotation : public rt::Component {
  RT_INSPECTABLE(Ul_BodyIkRotation)
 public:
  BikeType _biketype = BikeType::motorbike;
  /// The transform whose local yaw the body follows at low speed.
  rt::Ref<rt::Transform> NeckHinge;
  float Neckmulitplier = 10;
  float FowardmaxAngle = 25;
  float AccelMultiplier = 0.1f;
  float ZMultiplier = 0.1f;
  float YposMultipler = 0.1f;
  float YHieght = 0.5f;
  float PedalYposMultipler = 0.01f;
  float PedalYposDamper = 0.0005f;
  float PedalImpact = 0.0005f;
  rt::Ref<UL_MotorCycleController> motorCycleController;
  /// The wheel whose ground contact decides airborne.
  rt::Ref<Ul_Suspension> WheelCollider;
  bool isbike = false;

  float Xrot = 0;
  rt::Vector3 StartPoint;
  float ypos = 0;
  float Ycounter = 0;
  float C_pos = 0;
  bool up = false;
  bool down = false;
  bool UpPed = false;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
