/*
 * Drives the engine loop's pitch and a periodic bell from the physics step. OnStart fills in
 * missing references and starts the loop; OnStep passes speed and throttle through the bike rules,
 * carrying ChargerCount from one step to the next. The bell shares the early return, so it too
 * waits until the engine source, controller and gear shift are present.
 */
#include "game/vehicle/ul_bike_audio_system.h"

#include "engine/inspect/inspector.h"
#include "game/vehicle/bike_rules.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"

namespace game {

RT_INSPECT(Ul_BikeAudioSystem) {
  RT_FIELDS(i, audiosource, bellsource, motorCycleController, gearShift, BasePitch, MaxPitch,
            OverloadPitchBoost, BlendSpeed, ChargerCount, currentPitch, bellTimer, bellCount);
}

void Ul_BikeAudioSystem::OnStart() {
  if (!motorCycleController) {
    motorCycleController = object().Get<UL_MotorCycleController>();
  }
  if (!gearShift) gearShift = object().Get<Ul_MotorCycleGearShift>();
  if (rt::AudioSource* engine = audiosource.get()) {
    engine->loop = true;
    engine->Play();
  }
  bellTimer = 20.f;
}

void Ul_BikeAudioSystem::OnStep() {
  rt::AudioSource* engine = audiosource.get();
  UL_MotorCycleController* c = motorCycleController.get();
  Ul_MotorCycleGearShift* shift = gearShift.get();
  if (!engine || !c || !shift) return;
  bike::EnginePitch p{BasePitch, MaxPitch, OverloadPitchBoost, BlendSpeed};
  float step = rt::Time::frameDelta();
  // Speed 30 with MaxSpeed 60 gives 0.5; a MaxSpeed of zero or less counts as full speed, which
  // avoids the division.
  float ratio = shift->MaxSpeed > 0.f ? c->CurrentSpeed / shift->MaxSpeed : 1.f;
  ChargerCount = bike::AdvanceCharge(p, ChargerCount, c->Accel, c->CurrentSpeed, step);
  currentPitch = bike::PitchFor(p, ratio, ChargerCount);
  engine->pitch = currentPitch;
  bellTimer += step;
  if (bellTimer >= 20.f) {
    bellTimer = 0.f;
    if (rt::AudioSource* bell = bellsource.get()) {
      bell->Play();
      ++bellCount;
    }
  }
}

}  // namespace game
