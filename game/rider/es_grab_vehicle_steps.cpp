// The mount component's physics-step work and the dismount.

#include <cmath>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_grab_vehicle_rider.h"
#include "game/rider/es_human_enter_exit_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

namespace {

// The bike counts as still for the grab key's roll reset below this speed (speed units).
constexpr float kStillSpeed = 0.1f;
// Squared speed of the bike's body (m^2/s^2) above which getting off is refused.
constexpr float kExitSqrSpeed = 1.f;
// How far the left side is probed for a wall, and where the rider lands on the right, metres.
constexpr float kWallProbe = 3.f;
constexpr float kFarSide = 3.f;
constexpr float kNearSide = 0.8f;
constexpr float kLift = 0.1f;
// Real seconds the rider's colliders stay off after being put beside the bike.
constexpr float kColliderDelay = 0.5f;

void SetLocalTilt(rt::Transform* t, bool x, float pitch, bool z, float roll) {
  if (!t || (!x && !z)) return;
  rt::Vector3 e = t->localEulerAngles();
  if (x) e.x = pitch;
  if (z) e.z = roll;
  t->SetLocalEulerAngles(e);
}

float Yaw(const rt::Transform& t) {
  return t.eulerAngles().y;
}

}  // namespace

void ESGrabVehicle::OnStep() {
  SeatAiRider();
  UpdateAiRider();
  if (!Player) return;
  const bool bike = _vehicleType == VehicleType::Bike;
  UL_MotorCycleController* motor = motorCycleController.get();

  if (GrabKey != rt::KeyCode::None && rt::Input::KeyPressed(GrabKey) && IsCurrentBike() && motor &&
      motor->CurrentSpeed < kStillSpeed) {
    LevelRoll();
  }

  if (bike && OnSit && motor) {
    const GrabRider rider = GrabRider::Of(Player.get());
    if (motor->Accel < 0 && motor->pre_accel_mul < 0) {
      BikeBackardZ = -1;
      rider.SetRootMotion(false);
      if (rider.animator) rider.animator->SetFloat("BikeBackardZ", -1);
      returnreverseanim = true;
    } else {
      BikeBackardZ = 0;
      if (returnreverseanim) {
        rider.SetRootMotion(true);
        if (rider.animator) rider.animator->SetFloat("BikeBackardZ", 0);
        if (GrabbedLeft) {
          rider.Play(EnterVehicle, 1);
        } else if (GrabbedRight) {
          rider.Play(EnterVehicleMirror, 1);
        }
        rider.SetRootMotion(true);
        returnreverseanim = false;
      }
    }
  }

  FixLocalEuler();
  MovePlayerToPickPosition();
  if (bike) PerformPickOperationOnBike();
  MovePlayerToGrabPosition();
  CheckForBodyBalancing();
  PrepareRiderOffVehicle();
}

void ESGrabVehicle::LevelRoll() {
  rt::Vector3 e = transform().eulerAngles();
  if (e.z == 0) return;
  e.z = 0;
  transform().SetEulerAngles(e);
}

void ESGrabVehicle::FixLocalEuler() {
  const rt::Vector3 e = transform().eulerAngles();
  const float pitch = -e.x;
  const float roll = -e.z;
  const bool x = StaticLocalEuler == StaticLocalEulerAngles::X_AxisOnly ||
                 StaticLocalEuler == StaticLocalEulerAngles::BothAxis;
  const bool z = StaticLocalEuler == StaticLocalEulerAngles::Z_AxisOnly ||
                 StaticLocalEuler == StaticLocalEulerAngles::BothAxis;
  SetLocalTilt(PickFrmTopEntry.get(), x, pitch, z, roll);
  SetLocalTilt(PickFrmBehindEntry.get(), x, pitch, z, roll);
  if (_vehicleType != VehicleType::Bike) return;
  // The side entries never cancel the roll alone.
  const bool sideZ = StaticLocalEuler == StaticLocalEulerAngles::BothAxis;
  SetLocalTilt(LeftEntery.get(), x, pitch, sideZ, roll);
  SetLocalTilt(RightEntery.get(), x, pitch, sideZ, roll);
}

void ESGrabVehicle::MovePlayerToGrabPosition() {
  rt::Transform* p = Player.get();
  if (!p || !LeftEntery || !RightEntery || pickfrmleft || pickfrmright || attemptpick || Umount) {
    return;
  }
  if (!movetopos || lerptositpoint) return;
  const GrabRider rider = GrabRider::Of(p);
  if (Stop) {
    GrabbedLeft = GrabbedRight = movetopos = false;
    rider.SetRootMotion(false);
    Stop = false;
    return;
  }
  const bool left = GrabbedLeft;
  rt::Transform& entry = left ? *LeftEntery : *RightEntery;

  if (UIManager::Instance) UIManager::Instance->SwitchControl(true);
  rider.SetBodyColliders(false);
  rider.SetWalking(false);
  lerptositpoint = true;
  if (rider.seat) rider.seat->grabVehicle = this;

  rt::Vector3 facing = entry.position() - p->position();
  facing.y = 0;
  const float yaw = facing.SqrMagnitude() > 1e-8f
                        ? rt::Quaternion::LookRotation(facing).EulerAngles().y
                        : Yaw(*p);
  p->SetRotation(rt::Quaternion::Euler(0, yaw, 0));

  rider.SetRootMotion(false);
  p->SetParent(&transform(), true);
  // The entry point in the bike's space (its own local pose when it is a direct child).
  const rt::Vector3 at = transform().InverseTransformPoint(entry.position());
  p->SetLocalPosition({at.x, p->localPosition().y, at.z});
  p->SetLocalRotation(rt::Quaternion::Inverse(transform().rotation()) * entry.rotation());
  rider.SetRootMotion(true);
  rider.Play(left ? EnterVehicle : EnterVehicleMirror, 0);
  if (rider.animator && rider.animator->HasParameter("IsInverse")) {
    rider.animator->SetBool("IsInverse", !left);
  }
  if (rider.ik) rider.ik->firstleg = true;
  if (!AIGrab) {
    SwitchCam();
    if (rider.walker) rider.walker->StopCameraRender();
  }
  movetopos = false;
}

void ESGrabVehicle::CheckForBodyBalancing() {
  if (Umount) return;
  rt::Transform* p = Player.get();
  if (!p) return;
  // Seated at the bike's origin; a character that has been taken off the bike is left alone.
  if (OnSit && p->parent() == &transform()) p->SetLocalPosition({});
  if (!lerptositpoint) return;

  const GrabRider rider = GrabRider::Of(p);
  const std::string* entry =
      GrabbedLeft ? &EnterVehicle : (GrabbedRight ? &EnterVehicleMirror : nullptr);
  float t = entry ? rider.TimeIn(*entry) : 0.f;
  // Without the entry state nothing would ever report the rider seated, and the character
  // would stay frozen on the bike: it sits at once.
  if (entry && !rider.CanPlay(*entry)) t = SitBlendLevel + 1;
  if (t <= SitBlendLevel) return;

  OnSit = true;
  VehicleState = rider.IsPlayer() ? "OwnedByPlayer" : "OwnedByAI";
  if (_vehicleType != VehicleType::Bike) return;
  const bool player = VehicleState == "OwnedByPlayer";
  if (motorCycleController) {
    motorCycleController->GetControllerType =
        player ? ControllerType::PlayerCotrol : ControllerType::AI;
  }
  if (motorCycleControl) motorCycleControl->SetEnabled(player);
}

void ESGrabVehicle::PrepareRiderOffVehicle() {
  if (!Umount) return;
  rt::Transform* p = Player.get();
  if (!p) return;
  const GrabRider rider = GrabRider::Of(p);
  if (rider.CanPlay(ExitVehile)) {
    const rt::AnimatorStateInfo info = rider.animator->GetCurrentAnimatorStateInfo(0);
    if (info.IsName(ExitVehile)) {
      exitPlayed_ = true;
      normalizedTime = info.normalizedTime;
      if (normalizedTime <= 1) return;
    } else if (!exitPlayed_) {
      normalizedTime = 0;  // the exit has not started yet
      return;
    }
    // Past its end, or cut short by another state (the rider getting up after a crash): either
    // way the rider is off, and waiting for the exit's end would keep the controls frozen.
  }
  // (A character without the exit state gets off at once rather than staying frozen.)

  rider.FreezeInput(false);
  rider.SetRootMotion(false);
  if (_vehicleType == VehicleType::Bike) {
    if (motorCycleControl) motorCycleControl->SetEnabled(false);
    if (UL_MotorCycleController* motor = motorCycleController.get()) {
      motor->Accel = motor->shoebrake = motor->Lerp = 0;
    }
  }
  if (rider.ik && (!rider.ik->_Exit_Vehicle || rider.ik->_Exit_Vehicle.get() == this)) {
    rider.ik->MotorRigid = nullptr;
    rider.ik->_Exit_Vehicle = nullptr;
  }
  GrabbedLeft = GrabbedRight = Stop = InRange = movetopos = SingleClick = false;
  p->SetRotation(rt::Quaternion::Euler(0, Yaw(*p), 0));
  rider.SetWalking(true);
  rider.SetBodyColliders(true);
  Umount = false;
}

void ESGrabVehicle::UnmoutVehicle() {
  if (BikeBackardZ < 0 || rt::Input::RawAxis("Jump") > 0 || AIGrab) return;
  rt::Rigidbody* body = motorCycleController ? motorCycleController->MotorRb.get() : nullptr;
  if (!body) body = object().Get<rt::Rigidbody>();
  const bool moving = body && body->velocity.SqrMagnitude() > kExitSqrSpeed;
  if (moving) {
    // The jump-off exit: refused, the rider stays on until the bike is almost still.
    if (UIManager::Instance) UIManager::Instance->NoticeGetOff();
    return;
  }
  LeaveSeat(ExitVehile);
  SpawnPlayerSmart();
}

void ESGrabVehicle::ExitAtNight() {
  if (!OnSit || !Player) return;
  LeaveSeat(ExitVehile);
  SpawnPlayerLeft();
}

void ESGrabVehicle::ThrowOffRider() {
  if (!OnSit || !Player) return;
  LeaveSeat(ExitVehile, false);
  // The next press is a pick-up, not a dismount.
  SingleClick = false;
  // Beside the lying bike on level ground: its own right axis may point at the sky now.
  rt::Vector3 f = transform().forward();
  f.y = 0;
  f = f.SqrMagnitude() < 1e-6f ? rt::Vector3::Forward() : f.Normalized();
  const rt::Vector3 side{f.z, 0, -f.x};
  PlaceRider(transform().position() + side * (kNearSide + 0.6f) + rt::Vector3::Up() * kLift);
}

void ESGrabVehicle::LeaveSeat(const std::string& exitState, bool level) {
  const GrabRider rider = GrabRider::Of(Player.get());
  if (level) LevelRoll();
  StopCameraRender();
  if (rider.walker) rider.walker->SwitchCharacterVeiws();

  lerptositpoint = false;
  InverseCount = rt::Random::Range(0, 2);
  rider.SetRootMotion(true);
  if (_vehicleType == VehicleType::Bike && motorCycleControl) motorCycleControl->SetEnabled(false);
  if (ApplyMirrorToExit && exitState == ExitVehile && rider.animator) {
    rider.animator->SetBool("InverseExit", InverseCount == 0);
  }
  rider.Play(exitState, 0);

  if (rt::Transform* p = rider.body) {
    const rt::Vector3 bike = transform().eulerAngles();
    const float yaw = Yaw(*p);
    p->SetParent(nullptr, true);
    p->SetRotation(rt::Quaternion::Euler(bike.x, yaw, bike.z));
  }

  Umount = true;
  exitPlayed_ = false;
  OnSit = false;
  if (motorCycleController) motorCycleController->callreset = false;
  if (GrabButton) GrabButton->SetActive(false);
  if (UIManager::Instance) UIManager::Instance->SwitchControl(false);
  if (outline) outline->SetEnabled(true);
}

void ESGrabVehicle::SpawnPlayerSmart() {
  rt::Transform* p = Player.get();
  if (!p) return;
  const rt::Rigidbody* body = object().Get<rt::Rigidbody>();
  bool wall = false;
  for (const rt::RaycastHit& hit : rt::Physics::RaycastAll(p->position(), -transform().right(),
                                                           kWallProbe, rt::Layers::kEverything)) {
    const rt::Collider* c = hit.collider.get();
    if (!c) continue;
    // The bike's own parts and the rider are not walls.
    if ((body && c->attachedRigidbody() == body) || c->transform().IsChildOf(transform()) ||
        c->transform().IsChildOf(*p)) {
      continue;
    }
    wall = true;
    break;
  }
  if (wall) {
    SpawnPlayer();
  } else {
    SpawnPlayerLeft();
  }
}

void ESGrabVehicle::SpawnPlayer() {
  PlaceRider(transform().position() + transform().right() * kFarSide + rt::Vector3::Up() * kLift);
}

void ESGrabVehicle::SpawnPlayerLeft() {
  PlaceRider(transform().position() + transform().right() * kNearSide + rt::Vector3::Up() * kLift);
}

void ESGrabVehicle::PlaceRider(rt::Vector3 position) {
  const GrabRider rider = GrabRider::Of(Player.get());
  if (!rider.body) return;
  rider.SetBodyColliders(false);
  rider.body->SetPosition(position);
  // The delayed call lives on the character when it can, so a bike replaced within the
  // half second still gives the rider its colliders back.
  rt::Component* owner =
      rider.walker ? static_cast<rt::Component*>(rider.walker) : static_cast<rt::Component*>(this);
  rt::Ref<rt::Transform> body = rider.body;
  owner->CallLaterReal("ESGrabVehicle.EnableColliders", kColliderDelay,
                       [body] { GrabRider::Of(body.get()).SetBodyColliders(true); });
}

}  // namespace game
