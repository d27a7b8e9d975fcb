#pragma once
// The sound board: one operation per effect, published as Instance. The effects and the sound
// and music switches are filled in with the settings; until then each effect plays nothing.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class AudioControl : public rt::Component {
  RT_INSPECTABLE(AudioControl)
 public:
  static AudioControl* Instance;

  /// Effects played since launch, for tests and the console.
  int played = 0;

  void OnCreate() override;
  void OnDestroyed() override;

  void PlayButton() { ++played; }
  void PlayBuy() { ++played; }
  void PlayFail() { ++played; }
  void PlayTing() { ++played; }
  void PlayThankMaleSound() { ++played; }
  void PlayThankFemaleSound() { ++played; }
  void PlayTired() { ++played; }
  void PlayWakeUp() { ++played; }
  void PlayAlarmClock() { ++played; }
  void PlayWritingNote() { ++played; }
  void PlayOpenBag() { ++played; }
  void PlayCloseBag() { ++played; }
  void PlayCut() { ++played; }
  void PlayHitMaleSound() { ++played; }
  void PlayHitFemaleSound() { ++played; }
  void PlayWheelie() { ++played; }
  /// A bike was spawned or changed.
  void ChangeBike() {}
};

}  // namespace game
