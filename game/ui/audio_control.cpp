#include "game/ui/audio_control.h"

#include "engine/inspect/type_info.h"

namespace game {

AudioControl* AudioControl::Instance = nullptr;

RT_INSPECT(AudioControl) {
  RT_STATICS(i, Instance);
  RT_OPS(i, PlayHitMaleSound, PlayHitFemaleSound);
}

void AudioControl::OnCreate() {
  Instance = this;
}

void AudioControl::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void AudioControl::PlayHitMaleSound() {}

void AudioControl::PlayHitFemaleSound() {}

}  // namespace game
