#pragma once
// One per wheel unit: lays the wheel's skid marks while the surface detector asks for them,
// loops the skid sound and puffs the burnout smoke.

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/particle_system.h"
#include "game/vehicle/generate_skid.h"

namespace game {

class Ul_Suspension;

class UL_BikeSkid : public rt::Component {
  RT_INSPECTABLE(UL_BikeSkid)
 public:
  GenerateSkid generateskid;
  GenerateSkidSounds generateskidsounds;
  /// Set by the surface detector: lay marks now.
  bool Callskid = false;
  /// Optional smoke emitter.
  rt::Ref<rt::ParticleSystem> burnoutparticle;
  /// The wheel unit and the skid sound on the same object (taken on start).
  rt::Ref<Ul_Suspension> wheelcollider;
  rt::Ref<rt::AudioSource> audiosource;

  void OnStart() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

  /// Adds one mark segment for this wheel.
  void Doskid();
  /// Starts (true) or stops (false) the looping skid sound.
  void DoSkidSound(bool play);
};

}  // namespace game
