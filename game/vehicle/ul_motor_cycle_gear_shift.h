#pragma once
// The automatic gearbox. Each gear has its own speed cap, which the shifter writes into the
// controller's TopSpeed, so the bike accelerates in steps. It also kicks the front wheel on the
// first upshift, fires the exhaust flames on the low upshifts and resets the throttle grip on
// every shift. Speeds are in the controller's speed units.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/particle_system.h"

namespace game {

class UL_MotorCycleController;
class Ul_ThrottleWrist;

class Ul_MotorCycleGearShift : public rt::Component {
  RT_INSPECTABLE(Ul_MotorCycleGearShift)
 public:
  // --- authored values ---
  /// Number of gears (1 or more; 0 or less leaves the cap at MaxSpeed).
  int MaxGear = 4;
  /// Share of MaxSpeed reached in each gear; rebuilt as (i + 1) / MaxGear on the first frame.
  std::vector<float> gearRatios;
  /// The bike's overall speed cap.
  float MaxSpeed = 110;
  /// Wheelie torque scale, copied by the controller on start.
  float WheelieForce = 2500;
  /// Upward impulse (N s) on the front wheel at the first upshift.
  float ClutchForceFeedBack = 350;
  /// Fire the exhaust flames on upshifts into gears 2 and 3.
  bool GearTransmissionEffect = false;
  /// The flame emitters.
  std::vector<rt::Ref<rt::ParticleSystem>> ExhaustFlame;
  /// Seconds the flames fire.
  float EffectTime = 2;
  /// The grip model reset on every shift; none skips it.
  rt::Ref<Ul_ThrottleWrist> throttleWrist;

  // --- run-time state ---
  int CurrentGear = 1;
  /// Counts down from MaxGear as CurrentGear counts up.
  int InverseGear = 0;
  float CurrentGearRatio = 0;
  /// The ratio at index InverseGear - 1.
  float PreviousGearRatio = 1;
  float EngineRpm = 0;
  /// The MaxGear the ratio table was built for (0 until the first frame).
  int CurrentMaxGear = 0;
  float ShiftUpSpeed = 0;
  float ShiftDownSpeed = 0;
  float effecttime = 0;
  bool ResetEffect = false;
  bool CallGearEffect = false;
  rt::Ref<UL_MotorCycleController> motorCycleController;
  /// The rider's animator (float "Accel" every frame, trigger "Cluch" on every shift), taken
  /// on start from the HUD's on-foot character when there is one.
  rt::Ref<rt::Animator> CharacterAnimator;
  /// Shifts made since start (up and down), for the console and tests.
  int shiftCount = 0;

  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  float Ratio(int gear) const;
  void ClutchOut();
  void UpShift(UL_MotorCycleController& c);
  void DownShift(UL_MotorCycleController& c);
  void GearEffect(float maxtime);
  void StopFlames();
};

}  // namespace game
