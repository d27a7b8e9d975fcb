/*
 * Start puts the bike in first gear and sets the first threshold; each frame then compares the
 * controller's measured speed with ShiftUpSpeed and ShiftDownSpeed. A shift moves the thresholds
 * and writes the new cap into the controller's TopSpeed, which TweakSpeed enforces during the
 * physics step. CurrentGear and InverseGear move in opposite directions, so their sum stays
 * constant. Upshifts are tested before downshifts, and the flame timer runs last.
 */
#include "game/vehicle/ul_motor_cycle_gear_shift.h"

#include "engine/inspect/inspector.h"
#include "engine/inspect/paths.h"
#include "engine/physics/physics.h"
#include "game/vehicle/bike_rules.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_suspension.h"
#include "game/vehicle/ul_throttle_wrist.h"

namespace game {

RT_INSPECT(Ul_MotorCycleGearShift) {
  RT_FIELDS(i, MaxGear, gearRatios, MaxSpeed, WheelieForce, ClutchForceFeedBack,
            GearTransmissionEffect, ExhaustFlame, EffectTime, throttleWrist);
  RT_FIELDS(i, CurrentGear, InverseGear, CurrentGearRatio, PreviousGearRatio, EngineRpm,
            CurrentMaxGear, ShiftUpSpeed, ShiftDownSpeed, effecttime, ResetEffect, CallGearEffect,
            motorCycleController, CharacterAnimator, shiftCount);
}

float Ul_MotorCycleGearShift::Ratio(int gear) const {
  int index = gear - 1;
  if (index >= 0 && index < static_cast<int>(gearRatios.size())) {
    return gearRatios[static_cast<size_t>(index)];
  }
  // A short authored table reads as the table the first frame builds.
  if (MaxGear <= 0) return 1.f;
  // Gear 1 of 4 gives 0.25; without the casts the integer division would give 0.
  return static_cast<float>(gear) / static_cast<float>(MaxGear);
}

void Ul_MotorCycleGearShift::OnStart() {
  motorCycleController = object().Get<UL_MotorCycleController>();
  UL_MotorCycleController* c = motorCycleController.get();
  if (c) c->TopSpeed = MaxSpeed;
  CurrentGear = 1;
  InverseGear = MaxGear;
  PreviousGearRatio = 1.f;
  // At 0 the downshift test needs a speed below -2, so no downshift can come before the first
  // upshift.
  ShiftDownSpeed = 0.f;
  CurrentGearRatio = Ratio(1);
  // With MaxSpeed 110 and a ratio of 0.25 the first threshold is 27.5.
  ShiftUpSpeed = MaxSpeed * CurrentGearRatio;
  if (c) c->TopSpeed = ShiftUpSpeed;
  // The rider belongs to the HUD's side; a run without one shifts without the animation.
  std::string error;
  if (rt::SceneObject* rider = rt::inspect::ObjectOf("UIManager.Instance.playerControl", error)) {
    CharacterAnimator = rider->FindInChildren<rt::Animator>();
  }
}

void Ul_MotorCycleGearShift::OnDisabled() {
  // Without this the bike would stay held to the cap of the gear it was in.
  if (UL_MotorCycleController* c = motorCycleController.get()) c->TopSpeed = MaxSpeed;
}

void Ul_MotorCycleGearShift::OnFrame() {
  UL_MotorCycleController* c = motorCycleController.get();
  if (!c) return;
  // The mirrored gear's ratio falls as the gears rise: at speed 40 in gear 2 of 4 it is 0.75,
  // which gives 30.
  EngineRpm = c->CurrentSpeed * PreviousGearRatio;
  // CurrentMaxGear starts at 0, so the first frame replaces authored ratios, which OnStart has
  // already used for the first threshold. A later change of MaxGear rebuilds the table but leaves
  // the gear counters alone.
  if (CurrentMaxGear != MaxGear) {
    gearRatios = bike::GearRatios(MaxGear);
    CurrentMaxGear = MaxGear;
  }
  if (MaxGear > 0) {
    UpShift(*c);
    DownShift(*c);
  }
  if (rt::Animator* a = CharacterAnimator.get()) a->SetFloat("Accel", c->CurrentSpeed);
  if (CallGearEffect) GearEffect(EffectTime);
}

void Ul_MotorCycleGearShift::ClutchOut() {
  if (Ul_ThrottleWrist* wrist = throttleWrist.get()) wrist->cmul = 0.f;
  if (rt::Animator* a = CharacterAnimator.get()) a->SetTrigger("Cluch");
  ++shiftCount;
}

void Ul_MotorCycleGearShift::UpShift(UL_MotorCycleController& c) {
  // TopSpeed equals ShiftUpSpeed, so a capped bike could never exceed the threshold itself; the
  // shift comes 2 units early, above 25.5 for a threshold of 27.5. Coasting can upshift, braking
  // cannot.
  if (c.Accel < 0.f || c.CurrentSpeed <= ShiftUpSpeed - 2.f) return;
  // The speed is above this new downshift threshold minus 2, so DownShift cannot undo the shift in
  // the same frame.
  ShiftDownSpeed = ShiftUpSpeed;
  if (CurrentGear < MaxGear) {
    if (CurrentGear <= 1) {
      // The front lifts a little as the clutch bites on the first shift.
      Ul_Suspension* front = c.FrontWheel.get();
      rt::Rigidbody* rb = c.MotorRb.get();
      if (front && rb) {
        rb->AddForceAtPosition(front->transform().up() * ClutchForceFeedBack,
                               front->transform().position(), rt::ForceMode::Impulse);
      }
    }
    ++CurrentGear;
    --InverseGear;
    ClutchOut();
    // CurrentGear is already the new gear here. ResetEffect restarts the timer if an earlier
    // shift's flames are still running.
    if (CurrentGear <= 3 && GearTransmissionEffect) ResetEffect = CallGearEffect = true;
  }
  CurrentGearRatio = Ratio(CurrentGear);
  PreviousGearRatio = Ratio(InverseGear);
  ShiftUpSpeed = CurrentGearRatio * MaxSpeed;
  c.TopSpeed = ShiftUpSpeed;
}

void Ul_MotorCycleGearShift::DownShift(UL_MotorCycleController& c) {
  if (!(c.CurrentSpeed < ShiftDownSpeed - 2.f)) return;
  ShiftUpSpeed = ShiftDownSpeed;
  // In first gear only the ratios and thresholds are refreshed, with no clutch, animation or
  // count.
  if (CurrentGear > 1) {
    ClutchOut();
    ++InverseGear;
    --CurrentGear;
  }
  CurrentGearRatio = Ratio(CurrentGear);
  PreviousGearRatio = Ratio(InverseGear);
  // The top of the new gear is the threshold just crossed, so the first downshift after an
  // upshift is followed by a second one on the next frame; TopSpeed keeps the old threshold.
  ShiftDownSpeed = CurrentGearRatio * MaxSpeed;
  c.TopSpeed = ShiftUpSpeed;
}

void Ul_MotorCycleGearShift::StopFlames() {
  for (const auto& flame : ExhaustFlame) {
    if (rt::ParticleSystem* ps = flame.get()) ps->Stop();
  }
}

// Emits one particle per emitter each frame, so the density follows the frame rate. The frame that
// passes maxtime still emits, then stops the flames and clears CallGearEffect, which ends the
// calls.
void Ul_MotorCycleGearShift::GearEffect(float maxtime) {
  if (ResetEffect) {
    StopFlames();
    effecttime = 0.f;
    ResetEffect = false;
  }
  if (effecttime < maxtime) {
    effecttime += rt::Time::frameDelta();
    for (const auto& flame : ExhaustFlame) {
      if (rt::ParticleSystem* ps = flame.get()) ps->Emit(1);
    }
  }
  if (effecttime > maxtime) {
    StopFlames();
    effecttime = 0.f;
    CallGearEffect = false;
  }
}

}  // namespace game
