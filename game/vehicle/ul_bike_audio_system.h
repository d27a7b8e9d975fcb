#pragma once
// The engine sound: a looping drone whose pitch climbs with speed and with revving from low
// speed, and a bell that rings on the first step and then every 20 s of game time.

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class UL_MotorCycleController;
class Ul_MotorCycleGearShift;

class Ul_BikeAudioSystem : public rt::Component {
  RT_INSPECTABLE(Ul_BikeAudioSystem)
 public:
  /// The engine loop and the bell; a missing engine source silences the whole component.
  rt::Ref<rt::AudioSource> audiosource;
  rt::Ref<rt::AudioSource> bellsource;
  /// Taken from the same object on start when not authored.
  rt::Ref<UL_MotorCycleController> motorCycleController;
  rt::Ref<Ul_MotorCycleGearShift> gearShift;
  /// Pitch at rest, at MaxSpeed, and the extra pitch of a full rev charge.
  float BasePitch = 0.8f;
  float MaxPitch = 2;
  float OverloadPitchBoost = 1.2f;
  /// Rev charge gained or lost per second.
  float BlendSpeed = 2;
  /// Rev charge 0..1: rises while the throttle is above 0.5 below speed 20.
  float ChargerCount = 0;
  float currentPitch = 0;
  /// Seconds of game time since the bell last rang.
  float bellTimer = 0;
  /// Times the bell rang, for the console and tests.
  int bellCount = 0;

  void OnStart() override;
  void OnStep() override;
};

}  // namespace game
