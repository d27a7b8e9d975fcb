#pragma once
// The per-bike component that publishes the bike now in the scene as CurrentBike.Instance and
// owns the bike's sound sources. Every bike template has one; the newest bike created takes
// the instance over, and a bike being destroyed gives it up (it never re-publishes).
//
// The phone widgets and the bag belong to the rider's side and are added there.

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class UL_MotorCycleController;

class CurrentBike : public rt::Component {
  RT_INSPECTABLE(CurrentBike)
 public:
  /// The bike currently in the scene; null when there is none.
  static CurrentBike* Instance;

  /// The mount / dismount component of the same object, taken on creation (null until the
  /// rider's side provides one).
  rt::Ref<rt::Component> grab;
  /// The bike's physics controller.
  rt::Ref<UL_MotorCycleController> controller;
  /// The engine and the two skid sources; the sound settings switch them on and off.
  rt::Ref<rt::AudioSource> bikeAudio;
  rt::Ref<rt::AudioSource> skid1Audio;
  rt::Ref<rt::AudioSource> skid2Audio;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
