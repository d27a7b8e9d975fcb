#pragma once
// The game's sound effects (the game shell completes this class; only what the hits need is
// here so far).

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class AudioControl : public rt::Component {
  RT_INSPECTABLE(AudioControl)
 public:
  /// The one in the scene; null when there is none.
  static AudioControl* Instance;

  void OnCreate() override;
  void OnDestroyed() override;

  /// One of the male / female hit clips, picked at random, as a sound effect.
  void PlayHitMaleSound();
  void PlayHitFemaleSound();
};

}  // namespace game
