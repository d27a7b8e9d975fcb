/*
 * Poses the body pivot each frame: first its local angles, then its local height. OnStart records
 * the rest pitch and height that OnFrame works from. Above kSteerSpeed the horizontal input sets
 * yaw and roll and throttle pitches the body forward; otherwise the yaw follows the neck hinge and
 * the pitch settles back. On a bicycle the pedalling step updates StartPoint.y, which the wheel
 * step at the end applies, so their order matters.
 */
#include "game/rider/ul_body_ik_rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_suspension.h"

namespace game {

RT_INSPECT(Ul_BodyIkRotation) {
  RT_FIELDS(i, _biketype, NeckHinge, Neckmulitplier, FowardmaxAngle, AccelMultiplier, ZMultiplier,
            YposMultipler, YHieght, PedalYposMultipler, PedalYposDamper, PedalImpact,
            motorCycleController, WheelCollider, isbike, Xrot, StartPoint, ypos, Ycounter, C_pos,
            up, down, UpPed);
}

namespace {

// Above this bike speed (the controller's units) the body steers with the handlebar input;
// below it, it follows the neck hinge.
constexpr float kSteerSpeed = 20.f;
// Lean (degrees) below which pedalling rocks the bike.
constexpr float kPedalRockLean = 5.f;

}  // namespace

void Ul_BodyIkRotation::OnStart() {
  isbike = _biketype == BikeType::Bicycle;
  Xrot = rt::scalar::WrapAngle(transform().localEulerAngles().x);
  StartPoint = transform().localPosition();
  ypos = Ycounter = StartPoint.y;
  C_pos = StartPoint.y;
  up = true;
}

void Ul_BodyIkRotation::OnFrame() {
  UL_MotorCycleController* motor = motorCycleController.get();
  const rt::Vector3 e = transform().localEulerAngles();
  // Angles wrapped so a body pitched slightly back does not read as 359 degrees.
  float a = rt::scalar::WrapAngle(e.x);
  float z = rt::scalar::WrapAngle(e.z);
  // Without a hinge the body keeps the yaw it already has.
  float y = NeckHinge ? NeckHinge->localEulerAngles().y : e.y;

  const float speed = motor ? motor->CurrentSpeed : 0.f;
  const bool throttle = motor && motor->Accel > 0;
  auto settle = [&] {
    // Only lowers the pitch, and stops exactly at rest: with Xrot 10 and a step of 0.1, 10.05
    // becomes 10 rather than 9.95.
    if (a > Xrot) a = std::max(a - AccelMultiplier, Xrot);
  };
  if (speed > kSteerSpeed) {
    const float steer = rt::Input::Axis("Horizontal");
    y = steer * Neckmulitplier;
    z = -steer * ZMultiplier;
    if (throttle) {
      const float top = Xrot + FowardmaxAngle;
      if (a < top) a = std::min(a + AccelMultiplier, top);
    } else {
      settle();
    }
  } else {
    settle();
  }
  transform().SetLocalEulerAngles({a, y, z});

  if (isbike && motor) {
    const bool drifting = motor->IsDrifting;
    if (throttle && !drifting) {
      const float metres = motor->MotorRb ? motor->MotorRb->velocity.Magnitude() : 0.f;
      const float step = metres * PedalYposDamper;
      const bool rock = std::fabs(motor->eulerz) < kPedalRockLean;
      const float roll = metres * rt::Time::smoothedFrameDelta() * PedalImpact;
      // Ycounter swings between ypos and ypos + PedalYposMultipler, and the bike rolls one way on
      // the upstroke and back on the downstroke. At a velocity of 10 the default damper gives a
      // step of 0.005, so the default 0.01 swing takes about two frames each way.
      if (up) {
        Ycounter += step;
        if (rock) motor->transform().Rotate({0, 0, roll});
        if (Ycounter >= ypos + PedalYposMultipler) {
          up = false;
          down = true;
          UpPed = true;
        }
      } else {
        Ycounter -= step;
        if (rock) motor->transform().Rotate({0, 0, -roll});
        if (Ycounter <= ypos) {
          up = true;
          down = false;
        }
      }
      // After the first full upstroke the height holds at the raised value until throttle ends or
      // a drift starts; Ycounter then only times the roll.
      StartPoint.y = UpPed ? ypos + YposMultipler : Ycounter;
    } else {
      UpPed = false;
      StartPoint.y = Ycounter = ypos;
    }
  }

  if (WheelCollider) {
    rt::Vector3 p = transform().localPosition();
    // On the ground C_pos is reset, so each jump climbs from the current seat height. In the air
    // it rises by YposMultipler a frame up to YHieght above it: about five frames with the
    // defaults 0.1 and 0.5.
    if (WheelCollider->m_isgrounded) {
      p.y = C_pos = StartPoint.y;
    } else {
      const float top = StartPoint.y + YHieght;
      if (C_pos < top) C_pos = std::min(C_pos + YposMultipler, top);
      p.y = C_pos;
    }
    transform().SetLocalPosition(p);
  }
}

}  // namespace game
