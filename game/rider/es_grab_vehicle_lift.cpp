// Lifting a fallen bike back onto its wheels: the pick-up request, the walk to the entry point
// beside the lying bike, and the lift itself, which turns the bike upright step by step.

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_grab_vehicle_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {
namespace {

// The lift ends once the roll is within this many degrees of upright.
constexpr float kUprightDegrees = 3.f;
// Walking speed (m/s) at animator "Forward" 1, for a character whose walk has no root motion.
constexpr float kWalkSpeedAtFull = 2.f;
// Seconds the character may take to reach the entry point.
constexpr float kPickWalkLimit = 4.f;

float WrappedRoll(const rt::Transform& t) {
  float z = std::fmod(t.eulerAngles().z, 360.f);
  if (z < 0) z += 360.f;
  if (z > 180.f) z -= 360.f;
  return z;
}

}  // namespace

void ESGrabVehicle::PickUpBikeRight() {
  RequestPickUp(false);
}

void ESGrabVehicle::PickUpBikeLeft() {
  RequestPickUp(true);
}

void ESGrabVehicle::RequestPickUp(bool top) {
  rt::Transform* entry = top ? PickFrmTopEntry.get() : PickFrmBehindEntry.get();
  bool& requested = top ? pickfrmleft : pickfrmright;
  // Not while the rider is still getting off (thrown off in a crash, say): the lift's animation
  // would cut the exit short, and the exit only ends when its own animation does, so the rider
  // would stay half off the bike for good.
  if (lerptositpoint || requested || !entry || Umount) return;
  if (AIGrab) {
    // A non-player rider lifts its own bike, without any key.
    rt::Transform* rider = AiTransform.get();
    if (!OwnedByAI || !rider || !rider->object().HasTag("AIRider") || OnSit) return;
    Player = AiTransform;
  } else if (GrabKey == rt::KeyCode::None || !rt::Input::KeyPressed(GrabKey)) {
    return;
  }
  GrabRider::Of(Player.get()).FreezeInput(true);
  requested = true;
  pickWalkSeconds_ = 0;
  SingleClick = false;
}

void ESGrabVehicle::MovePlayerToPickPosition() {
  if ((!pickfrmleft && !pickfrmright) || attemptpick) return;
  rt::Transform* p = Player.get();
  rt::Transform* entry = pickfrmleft ? PickFrmTopEntry.get() : PickFrmBehindEntry.get();
  if (!p || !entry) return;
  const GrabRider rider = GrabRider::Of(p);

  rt::Vector3 toEntry = entry->position() - p->position();
  toEntry.y = 0;
  if (toEntry.SqrMagnitude() > 1e-8f) {
    p->SetRotation(
        rt::Quaternion::Euler(0, rt::Quaternion::LookRotation(toEntry).EulerAngles().y, 0));
  }
  const rt::Vector3 offset = p->position() - entry->position();
  const bool sideways = std::fabs(rt::Vector3::Dot(offset, entry->right())) >= GrabBlendLevel;
  const bool along = std::fabs(rt::Vector3::Dot(offset, entry->forward())) >= GrabBlendLevel;
  const float dt = rt::Time::frameDelta();
  // Something in the way (a wall the bike fell against): the walk is cut short after a while.
  pickWalkSeconds_ += rt::Time::frameDelta();
  if ((sideways || along) && pickWalkSeconds_ < kPickWalkLimit) {
    rider.SetRootMotion(true);
    if (rider.animator) rider.animator->SetFloat("Forward", GrabSpeed, 0.1f, dt);
    // The walk carries the character only where the clip has root motion; otherwise it is
    // walked there at the pace the animation shows.
    const float step = std::min(toEntry.Magnitude(), GrabSpeed * kWalkSpeedAtFull * dt);
    if (step > 0) {
      const rt::Vector3 move = toEntry.Normalized() * step;
      rt::CharacterController* capsule = p->object().Get<rt::CharacterController>();
      if (capsule && capsule->IsLive()) {
        capsule->Move(move);
      } else {
        p->SetPosition(p->position() + move);
      }
    }
    return;
  }
  pickWalkSeconds_ = 0;
  rider.SetRootMotion(true);
  p->SetParent(&transform(), true);
  const rt::Vector3 at = transform().InverseTransformPoint(entry->position());
  p->SetLocalPosition({at.x, p->localPosition().y, at.z});
  p->SetLocalRotation(rt::Quaternion::Inverse(transform().rotation()) * entry->rotation());
  p->SetParent(nullptr, true);
  if (rider.animator) {
    rider.animator->SetTrigger(pickfrmleft ? PickUpFromTopTrigger : PickUpFromBehindTrigger);
  }
  attemptpick = true;
}

void ESGrabVehicle::PerformPickOperationOnBike() {
  if (!attemptpick) return;
  UL_MotorCycleController* motor = motorCycleController.get();
  if (!motor) return;
  motor->callreset = false;
  if (!motor->LooseControl) return;
  rt::Rigidbody* body = motor->MotorRb ? motor->MotorRb.get() : object().Get<rt::Rigidbody>();
  if (body) body->isKinematic = true;

  const float roll = WrappedRoll(transform());
  const GrabRider rider = GrabRider::Of(Player.get());
  if (rider.animator) {
    rider.animator->SetBool("MirrorBlend", roll > 0);
    rider.animator->SetFloat("PickBikeEuler", std::fabs(roll));
    rider.animator->SetFloat("PickBikeEulerInverse", std::fabs(roll));
  }
  if (std::fabs(roll) > kUprightDegrees) {
    rt::Vector3 e = transform().eulerAngles();
    e.z = rt::scalar::MoveTowards(roll, 0.f, LiftSpeed * rt::Time::frameDelta());
    transform().SetEulerAngles(e);
    return;
  }
  if (rider.animator) rider.animator->SetTrigger("Return");
  rider.SetRootMotion(false);
  if (body) body->isKinematic = false;
  pickfrmleft = pickfrmright = GrabbedLeft = GrabbedRight = Stop = attemptpick = false;
  motor->LooseControl = false;
}

}  // namespace game
