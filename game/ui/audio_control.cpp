#include "game/ui/audio_control.h"

namespace game {

AudioControl* AudioControl::Instance = nullptr;

RT_INSPECT(AudioControl) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, played);
  RT_OPS(i, PlayButton, PlayBuy, PlayFail, PlayTing, PlayThankMaleSound, PlayThankFemaleSound,
         PlayTired, PlayWakeUp, PlayAlarmClock, PlayWritingNote, PlayOpenBag, PlayCloseBag, PlayCut,
         PlayHitMaleSound, PlayHitFemaleSound, PlayWheelie, ChangeBike);
}

void AudioControl::OnCreate() {
  Instance = this;
}

void AudioControl::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
