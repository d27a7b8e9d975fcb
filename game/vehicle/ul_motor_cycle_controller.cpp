/*
 * Turns the rider's request into wheel torque, steering, brakes and body forces. MotorCycleControl
 * stores the request in Accel, Lerp and the brake axes, and OnStep spends it, so input has to
 * arrive first to act in the same step. OnFrame derives the rolling direction from the movement
 * since the last frame; the resulting pre_accel_mul decides the steering mirror, the reverse
 * torque and the sign of the brakes. Rigidbody drag doubles as a parking brake: 5000 pins the body
 * and backbodydrag frees it.
 */
#include "game/vehicle/ul_motor_cycle_controller.h"

#include <cmath>

#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/bike_rules.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"
#include "game/vehicle/ul_surface_detector.h"
#include "game/vehicle/ul_suspension.h"

namespace game {

RT_INSPECT(UL_MotorCycleController) {
  RT_FIELDS(i, GetControllerType, UseInverseTilt, SteerBalanceFactor, LooseControl, FrontWheel,
            RearWheel, FrontWheelMesh, RearWheelMesh, OverRallTorque, Braketorque, ReverseTorque,
            RollTorque, SideLerpTorque, MaxLerpAngle, Balancingforce, CurrentFrictionForce,
            KillDriftSpeed, DriftSpeed, surfaceDetector, BikeHead, NeckAngle, TopSpeed, LinearDrag);
  RT_FIELDS(i, MotorRb, CurrentSpeed, CurrentRotateSpeed, Accel, Lerp, wheelieaxis, shoebrake,
            frontbrakeaxis, pre_accel_mul, backZ, eulerx, eulery, eulerz, OldRot, pre_pos, fwd,
            newpos, movement, SideGrip, IsDrifting, RotationDifference, oldrot, SeizeRot, clampbody,
            pitchRestSteps, backbodydrag, wheelieForce, BackWheelSkidding, callreset, lastCarPos,
            currentCarPos, lastKm, totalKm);
  RT_OPS(i, ApplyBrake, UpdateKM, SteerBalance, TweakSpeed, Drifiting, BodyRotation, BodyDrag,
         ResetWheels);
}

void UL_MotorCycleController::OnStart() {
  MotorRb = object().Get<rt::Rigidbody>();
  if (rt::Rigidbody* rb = MotorRb.get()) {
    rb->drag = LinearDrag;
    // Keeps the normal drag, which OreintBodyRot puts back after the body was pinned.
    backbodydrag = rb->drag;
    rb->angularDrag = 1.f;
  }
  if (Ul_Suspension* front = FrontWheel.get()) front->isFront = true;
  if (auto* shift = object().Get<Ul_MotorCycleGearShift>()) {
    wheelieForce = shift->WheelieForce;
  }
  // Set before the first UpdateKM, so that call measures zero distance instead of the way from the
  // field's initial value.
  lastCarPos = transform().position();
  UpdateKM();
  CallEvery("UpdateKM", 0.5f, 1.f, &UL_MotorCycleController::UpdateKM);
}

void UL_MotorCycleController::UpdateKM() {
  currentCarPos = transform().position();
  // A straight line between two samples: 20 m since the last call adds 0.02 km, and a curve ridden
  // in between counts as its chord.
  float km = rt::Vector3::Distance(lastCarPos, currentCarPos) / 1000.f;
  lastKm = km;
  totalKm += km;
  // The fuel gauge belongs to the HUD and to the bike in play: a run without one (tests, a
  // bare city) skips the call, and other riders' bikes never burn the player's fuel.
  const CurrentBike* current = CurrentBike::Instance;
  const bool inPlay = !current || !current->controller || current->controller.get() == this;
  if (UIManager::Instance && inPlay) UIManager::Instance->MinusGas(km);
  lastCarPos = currentCarPos;
}

// --- every frame ---------------------------------------------------------------------------

void UL_MotorCycleController::OnFrame() {
  newpos = transform().position();
  movement = newpos - pre_pos;
  // The sign of the movement along the heading saved by OnAfterFrame gives the rolling direction.
  // At exactly zero neither branch runs, so a standing bike keeps its last direction.
  float k = rt::Vector3::Dot(movement, fwd);
  if (k < 0.f) pre_accel_mul = -1.f;
  if (k > 0.f) pre_accel_mul = 1.f;
  // Reverse drive needs both backward rolling and negative throttle; braking with negative
  // throttle while still rolling forward leaves this at 0.
  backZ = (pre_accel_mul < 0.f && Accel < 0.f) ? -1.f : 0.f;

  // OnAfterFrame refreshes pre_pos and fwd for the player type only, so for other types the wheel
  // spin follows Accel instead of the measured direction.
  float spin = GetControllerType == ControllerType::PlayerCotrol ? pre_accel_mul : Accel;
  if (Ul_Suspension* front = FrontWheel.get())
    front->GetWorldPos(FrontWheelMesh.get(), eulerz, spin);
  if (Ul_Suspension* rear = RearWheel.get()) rear->GetWorldPos(RearWheelMesh.get(), eulerz, spin);
  SteerBalance();
}

// Turns the velocity along with the body so that the bike follows its nose. With
// SteerBalanceFactor 0.5, a heading change from 10 to 14 degrees turns the velocity by 2 degrees;
// its magnitude stays the same.
void UL_MotorCycleController::SteerBalance() {
  float y = transform().eulerAngles().y;
  rt::Rigidbody* rb = MotorRb.get();
  // Across the 0/360 seam the difference reads near 360 and that frame is skipped.
  if (rb && std::fabs(OldRot - y) < 10.f) {
    rt::Quaternion turn =
        rt::Quaternion::AngleAxis((y - OldRot) * SteerBalanceFactor, rt::Vector3::Up());
    rb->velocity = turn * rb->velocity;
  }
  // Updated on skipped frames too, so a jump in heading costs one frame and the next difference is
  // small again.
  OldRot = y;
}

void UL_MotorCycleController::OnAfterFrame() {
  if (GetControllerType != ControllerType::PlayerCotrol) return;
  // Sampled once the frame's updates are done, so the next OnFrame measures a whole frame of
  // movement against the heading at its start.
  pre_pos = transform().position();
  fwd = transform().forward();
}

// --- input ---------------------------------------------------------------------------------

void UL_MotorCycleController::SteerInput(float h) {
  // Steering is mirrored while rolling backward.
  if (pre_accel_mul < 0.f) h = -h;
  if (UseInverseTilt) h = -h;
  Lerp = h;
}

void UL_MotorCycleController::MotorCycleControl(const BikeRequest& input) {
  if (GetControllerType != ControllerType::PlayerCotrol) return;
  // A held hand brake cuts the throttle near standstill. This overload never writes shoebrake, so
  // the value is the one the keyboard overload left.
  Accel = (shoebrake > 0.f && CurrentSpeed < 1.5f) ? 0.f : input.Vertical;
  SteerInput(input.Horizontal);
  wheelieaxis = input.Wheelie;
  if (Ul_Suspension* front = FrontWheel.get()) {
    front->brake = (shoebrake != 0.f || frontbrakeaxis != 0.f) ? 1.f : 0.f;
  }
  if (Ul_Suspension* rear = RearWheel.get()) rear->brake = std::fabs(shoebrake);
}

void UL_MotorCycleController::MotorCycleControl(const BikeKeyboard& input) {
  if (GetControllerType != ControllerType::PlayerCotrol) return;
  // Tests shoebrake before it is assigned below, so pressing or releasing the hand brake affects
  // the throttle one call later.
  Accel = (shoebrake > 0.f && CurrentSpeed < 1.5f) ? 0.f : input.Vertical;
  SteerInput(input.Horizontal);
  shoebrake = input.Jump;
  wheelieaxis = input.LeftShift;
  frontbrakeaxis = input.RightShift;
  if (Ul_Suspension* front = FrontWheel.get()) {
    // The front brake is all or nothing, on for either axis, while the rear one follows the
    // strength of the hand brake.
    front->brake = (shoebrake != 0.f || frontbrakeaxis != 0.f) ? 1.f : 0.f;
  }
  if (Ul_Suspension* rear = RearWheel.get()) rear->brake = std::fabs(shoebrake);
}

namespace {

void Wheelie(UL_MotorCycleController& c, float throttle) {
  rt::Rigidbody* rb = c.MotorRb.get();
  // Beyond 30 degrees of pitch either way no more torque is added, which keeps a wheelie from
  // being driven on into a backflip.
  if (!rb || std::fabs(c.eulerx) > 30.f || c.wheelieaxis <= 0.f) return;
  // The torque axis is the vector part of the rotation that lifts the nose.
  rt::Quaternion q = bike::WheelieRotation(c.transform().forward());
  // Acceleration mode ignores the body's mass, so wheelieForce gives the same lift on light and
  // heavy bikes. Zero throttle gives no torque.
  rb->AddTorque(rt::Vector3{q.x, q.y, q.z} * throttle * c.wheelieForce,
                rt::ForceMode::Acceleration);
}

}  // namespace

void UL_MotorCycleController::DoWheelie(const BikeRequest& input) {
  Wheelie(*this, input.Vertical);
}

void UL_MotorCycleController::DoWheelie(const BikeKeyboard& input) {
  Wheelie(*this, input.Vertical);
}

// --- every physics step --------------------------------------------------------------------

void UL_MotorCycleController::OnStep() {
  // Throttle releases the standing clamp at once, so OreintBodyRot can give the body its normal
  // drag back in this same step.
  if (Accel > 0.f) clampbody = false;
  // Deliberately one new one-shot per step while the bike stands: the clamp arms 1.1 s after
  // the first of them.
  if (Accel == 0.f && CurrentSpeed < 1.5f) {
    CallLater("ResetWheels", 1.1f, &UL_MotorCycleController::ResetWheels);
  }
  // With control lost, only the angles are refreshed and the angular drag is cut to almost
  // nothing, so the body can tumble; drive, steering and brakes are skipped.
  if (LooseControl) {
    RefreshAngles();
    if (rt::Rigidbody* rb = MotorRb.get()) rb->angularDrag = 0.001f;
    return;
  }
  SurfaceManager();
  ApplyMotorTorque();
  SteerControl();
  Drifiting(shoebrake, Lerp);
  if (CurrentSpeed > 2.f) ApplyBrake(std::max(shoebrake, 0.f));
  BodyRotation(shoebrake);
  // Has to follow ApplyMotorTorque, which may have set the drag to 5000: below speed 0.1 this call
  // makes the final choice of drag for the step.
  OreintBodyRot();
}

void UL_MotorCycleController::RefreshAngles() {
  rt::Vector3 e = transform().eulerAngles();
  eulerx = rt::scalar::WrapAngle(e.x);
  eulery = rt::scalar::WrapAngle(e.y);
  eulerz = rt::scalar::WrapAngle(e.z);
}

void UL_MotorCycleController::SurfaceManager() {
  Ul_Suspension* rear = RearWheel.get();
  Ul_SurfaceDetector* detector = surfaceDetector.get();
  rt::Rigidbody* rb = MotorRb.get();
  if (!rear || !detector || !rb || detector->SurfacePresets.empty()) return;
  // The rear wheel's contact alone selects the surface; the front wheel only offers a better place
  // for the dust.
  rt::Collider* ground = rear->wheelhit.collider.get();
  if (!ground) return;
  const std::string& tag = ground->object().tag();

  Ul_SurfaceDetector::SurfacePreset* match = nullptr;
  // The first preset with the ground's tag wins and ends the search. Presets passed on the way
  // have their dust stopped, and the match emits one particle per step above speed 10.3.
  for (Ul_SurfaceDetector::SurfacePreset& preset : detector->SurfacePresets) {
    bool same = preset.SurfaceTagName == tag;
    if (rt::ParticleSystem* dust = preset.SurfaceParticles.get()) {
      if (same && CurrentSpeed > 10.3f) {
        Ul_Suspension* front = FrontWheel.get();
        rt::Vector3 at =
            (front && front->m_isgrounded) ? front->wheelhit.point : rear->wheelhit.point;
        dust->transform().SetPosition(at);
        dust->Emit(1);
      } else {
        dust->Stop();
      }
    }
    if (same) {
      match = &preset;
      break;
    }
  }
  // Unlisted ground leaves SideGrip and CurrentFrictionForce at their previous values.
  if (!match) return;

  // A drift replaces the preset's friction and skips its forces. SideGrip is raised to 1, from
  // where it eases down once the drift ends.
  if (IsDrifting) {
    SideGrip = 1.f;
    CurrentFrictionForce = detector->Driftfriction;
    return;
  }
  rt::Vector3 r = rear->transform().right();
  rt::Vector3 f = transform().forward();
  // For Lerp 1 the rear wheel is pushed left, which swings the nose right, while the side-slip
  // force below pushes the whole body right.
  rb->AddForceAtPosition(r * (-Lerp) * match->MaxSideRotationalForce, rear->transform().position());
  // A deliberate mend of the written rule, which hands these world vectors over as body-axis
  // vectors: that turns them by the heading a second time, so soft ground held a bike back
  // riding north and pushed it on riding south. The pushes are world forces along the bike's
  // own side and forward axes instead (pinned by the city test of soft ground both ways).
  rb->AddForce(r * Lerp * match->MaxSideSlipForce);
  rb->AddForce(f * match->MaxFowardSlipForce);
  // Grip falls by 0.01 a step but rises at once: from 1 down to a preset of 0.5 takes about 50
  // steps. A last step that lands below the preset is corrected by the other branch.
  if (SideGrip > match->SideGrip) {
    SideGrip -= 0.01f;
  } else {
    SideGrip = match->SideGrip;
  }
  CurrentFrictionForce = match->Dynamicfriction;
}

void UL_MotorCycleController::ApplyMotorTorque() {
  Ul_Suspension* rear = RearWheel.get();
  if (!rear) return;
  // Reverse torque is fixed, whatever the size of Accel: ReverseTorque 10 gives -500. Other
  // controller types leave the wheel's torque untouched here.
  if (backZ < 0.f) {
    if (GetControllerType == ControllerType::PlayerCotrol)
      rear->MotorTorque = -50.f * ReverseTorque;
    return;
  }
  if (shoebrake == 0.f && frontbrakeaxis == 0.f && Accel == 0.f && pre_accel_mul < 0.f &&
      rear->m_isgrounded) {
    // Stops a bike that rolls backward without throttle; OreintBodyRot restores the drag.
    if (rt::Rigidbody* rb = MotorRb.get()) rb->drag = 5000.f;
  }
  // With the rear wheel in the air both wheels lose their drive, even if the front one still
  // touches the ground.
  if (!rear->m_isgrounded) {
    rear->MotorTorque = 0.f;
    if (Ul_Suspension* front = FrontWheel.get()) front->MotorTorque = 0.f;
  } else {
    // Negative Accel during forward rolling also arrives here and gives a negative torque in
    // proportion, until OnFrame detects backward movement and the reverse branch takes over.
    rear->MotorTorque = Accel * OverRallTorque;
  }
}

void UL_MotorCycleController::SteerControl() {
  Ul_Suspension* front = FrontWheel.get();
  if (!front) return;
  if (rt::Transform* head = BikeHead.get()) {
    bool reversing = pre_accel_mul < 0.f && Accel < 0.f;
    float target = bike::HandlebarTarget(NeckAngle, Lerp, CurrentSpeed, reversing);
    rt::Vector3 e = head->localEulerAngles();
    // Starts from the head's present angle, so the handlebar moves toward the target over several
    // steps instead of snapping to it.
    e.y = bike::EaseHandlebar(e.y, target, rt::Time::frameDelta());
    head->SetLocalEulerAngles(e);
  }
  if (CurrentSpeed > 0.5f && front->m_isgrounded) front->RollTorque = RollTorque * Lerp;
}

// Brakes act against the rolling direction, with half the force in front: brakeforce 1 while
// rolling backward passes -0.5 to the front and -1 to the rear. Beyond 15 degrees of pitch neither
// wheel gets a call.
void UL_MotorCycleController::ApplyBrake(float brakeforce) {
  if (std::fabs(eulerx) > 15.f) return;
  if (Ul_Suspension* front = FrontWheel.get()) {
    front->ApplyBrake(Braketorque, pre_accel_mul * brakeforce * 0.5f);
  }
  if (Ul_Suspension* rear = RearWheel.get()) {
    rear->ApplyBrake(Braketorque, pre_accel_mul * brakeforce);
  }
}

void UL_MotorCycleController::OreintBodyRot() {
  rt::Rigidbody* rb = MotorRb.get();
  // From 0.1 upward the drag stays as it is, so the 5000 that ApplyMotorTorque sets against
  // backward rolling lasts until the bike has almost stopped.
  if (!rb || CurrentSpeed >= 0.1f) return;
  if (Accel != 0.f || LooseControl) {
    rb->drag = backbodydrag;
  } else if (RestsOnBothWheels() && clampbody) {
    // Pins the body only when it stands on both wheels and clampbody is armed, so a bike in the
    // air or just halted keeps its normal drag and can still settle.
    rb->drag = 5000.f;
  } else {
    rb->drag = backbodydrag;
  }
}

}  // namespace game
