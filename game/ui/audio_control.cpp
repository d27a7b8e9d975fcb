/*
 * Plays the game's sound effects and music and keeps the player's two on/off choices in the
 * preferences. The effect methods all end in PlayFx, directly or through PlayRandom, and that is
 * where the sound switch is checked. The current bike's engine and skid sources are borrowed from
 * CurrentBike by ChangeBike and switched by ApplyToBike, so ChangeBike has to run again whenever
 * the current bike changes.
 */
#include "game/ui/audio_control.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/prefs.h"
#include "game/ui/toggle_switch.h"
#include "game/vehicle/current_bike.h"

namespace game {

AudioControl* AudioControl::Instance = nullptr;

RT_INSPECT(AudioControl) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, soundOn, musicOn, fxToggle, musicToggle, musicSource, fxSource, bikeAudio,
            skid1Audio, skid2Audio, soundOnStr, musicOnStr, button, buy, fail, wheelie, ting,
            openBag, closeBag, tired, getUp, writingNote, alarmClock, cut, hitMaleSounds,
            hitFemaleSounds, thankMaleSounds, thankFemaleSounds, lastSound, soundCount);
  RT_OPS(i, PlayButton, PlayBuy, PlayFail, PlayWheelie, PlayTing, PlayOpenBag, PlayCloseBag,
         PlayThankMaleSound, PlayThankFemaleSound, PlayHitMaleSound, PlayHitFemaleSound, PlayWakeUp,
         PlayAlarmClock, PlayTired, PlayWritingNote, PlayCut, PlaySound, TurnSound, TurnMusic,
         ChangeBike);
}

void AudioControl::OnCreate() {
  Instance = this;
  // With nothing stored yet both switches default to on. They are read before ChangeBike below,
  // because ApplyToBike uses soundOn to decide whether the bike's sources are enabled.
  soundOn = rt::Prefs::GetInt(soundOnStr, 1) == 1;
  musicOn = rt::Prefs::GetInt(musicOnStr, 1) == 1;
  if (fxToggle) fxToggle->SetState(soundOn);
  if (musicToggle) musicToggle->SetState(musicOn);
  // A bike already in the scene gets the sound switch now.
  ChangeBike();
  if (musicSource) {
    musicSource->category = rt::AudioCategory::Music;
    if (musicOn) {
      musicSource->Play();
    } else {
      musicSource->Stop();
    }
  }
}

void AudioControl::OnDestroyed() {
  // A newer AudioControl may have taken over Instance already; the check keeps the old one from
  // clearing it.
  if (Instance == this) Instance = nullptr;
}

// With sound off, or with an unset clip, nothing is recorded either. lastSound and soundCount are
// updated before fxSource is tested, so they count requests that passed the switch, even when
// there is no source to play them.
void AudioControl::PlayFx(const rt::AudioClip& clip) {
  if (!soundOn || !clip) return;
  lastSound = clip.name();
  ++soundCount;
  if (fxSource) fxSource->PlayOneShot(clip);
}

void AudioControl::PlayRandom(const std::vector<rt::AudioClip>& clips) {
  if (clips.empty()) return;
  // The index relies on Range leaving out its upper bound: three clips give 0, 1 or 2. The draw
  // happens even with sound off, since PlayFx checks the switch afterwards, so the switch does not
  // change how many numbers are taken from rt::Random.
  PlayFx(clips[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(clips.size())))]);
}

void AudioControl::PlayButton() {
  PlayFx(button);
}
void AudioControl::PlayBuy() {
  PlayFx(buy);
}
void AudioControl::PlayFail() {
  PlayFx(fail);
}
void AudioControl::PlayWheelie() {
  PlayFx(wheelie);
}
void AudioControl::PlayTing() {
  PlayFx(ting);
}
void AudioControl::PlayOpenBag() {
  PlayFx(openBag);
}
void AudioControl::PlayCloseBag() {
  PlayFx(closeBag);
}
void AudioControl::PlayThankMaleSound() {
  PlayRandom(thankMaleSounds);
}
void AudioControl::PlayThankFemaleSound() {
  PlayRandom(thankFemaleSounds);
}
void AudioControl::PlayHitMaleSound() {
  PlayRandom(hitMaleSounds);
}
void AudioControl::PlayHitFemaleSound() {
  PlayRandom(hitFemaleSounds);
}
// The clip behind this one is getUp, while callers by name must use "PlayWakeUp".
void AudioControl::PlayWakeUp() {
  PlayFx(getUp);
}
void AudioControl::PlayAlarmClock() {
  PlayFx(alarmClock);
}
void AudioControl::PlayTired() {
  PlayFx(tired);
}
void AudioControl::PlayWritingNote() {
  PlayFx(writingNote);
}
void AudioControl::PlayCut() {
  PlayFx(cut);
}

// Looks the method up by its exact, case-sensitive name. True means that the name is known, not
// that anything was heard: sound may be off or the clip unset.
bool AudioControl::PlaySound(const std::string& name) {
  using Op = void (AudioControl::*)();
  // A new effect method needs a row here to be reachable by name; the RT_OPS list above is
  // separate.
  static const std::pair<const char*, Op> kOps[] = {
      {"PlayButton", &AudioControl::PlayButton},
      {"PlayBuy", &AudioControl::PlayBuy},
      {"PlayFail", &AudioControl::PlayFail},
      {"PlayWheelie", &AudioControl::PlayWheelie},
      {"PlayTing", &AudioControl::PlayTing},
      {"PlayOpenBag", &AudioControl::PlayOpenBag},
      {"PlayCloseBag", &AudioControl::PlayCloseBag},
      {"PlayThankMaleSound", &AudioControl::PlayThankMaleSound},
      {"PlayThankFemaleSound", &AudioControl::PlayThankFemaleSound},
      {"PlayHitMaleSound", &AudioControl::PlayHitMaleSound},
      {"PlayHitFemaleSound", &AudioControl::PlayHitFemaleSound},
      {"PlayWakeUp", &AudioControl::PlayWakeUp},
      {"PlayAlarmClock", &AudioControl::PlayAlarmClock},
      {"PlayTired", &AudioControl::PlayTired},
      {"PlayWritingNote", &AudioControl::PlayWritingNote},
      {"PlayCut", &AudioControl::PlayCut},
  };
  for (const auto& [opName, op] : kOps) {
    if (name == opName) {
      (this->*op)();
      return true;
    }
  }
  rt::Log::Error("AudioControl: no sound named \"" + name + "\"");
  return false;
}

// Enables or disables the bike's three sources to match soundOn; missing ones are skipped. The
// enabling comes before Play so that the engine sound starts on an enabled source. Skid sources
// are only enabled here, not started.
void AudioControl::ApplyToBike(bool start) {
  for (rt::AudioSource* s : {bikeAudio.get(), skid1Audio.get(), skid2Audio.get()}) {
    if (s) s->SetEnabled(soundOn);
  }
  if (start && soundOn && bikeAudio) bikeAudio->Play();
}

// Switching on also starts the bike's engine sound again, switching off disables its sources.
// Effects already playing on fxSource are not cut short; only later PlayFx calls are held back.
void AudioControl::TurnSound(bool isOn) {
  soundOn = isOn;
  rt::Prefs::SetInt(soundOnStr, isOn ? 1 : 0);
  // Before any bike is known the choice is only stored; ChangeBike applies it.
  ApplyToBike(isOn);
}

void AudioControl::TurnMusic(bool isOn) {
  musicOn = isOn;
  rt::Prefs::SetInt(musicOnStr, isOn ? 1 : 0);
  // The choice is stored by now, so it holds for the next OnCreate even without a music source.
  if (!musicSource) return;
  if (isOn) {
    musicSource->Play();
  } else {
    musicSource->Stop();
  }
}

void AudioControl::ChangeBike() {
  CurrentBike* bike = CurrentBike::Instance;
  // Without a current bike the earlier references stay in place.
  if (!bike) return;
  bikeAudio = bike->bikeAudio;
  skid1Audio = bike->skid1Audio;
  skid2Audio = bike->skid2Audio;
  // Passing true starts the new bike's engine sound at once, but only while soundOn is set. The
  // previous bike's sources are no longer reached from here.
  ApplyToBike(true);
}

}  // namespace game
