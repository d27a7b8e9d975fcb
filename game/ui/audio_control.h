#pragma once
// The game's one sound-effect and music player. Every other subsystem asks it by name for a
// short effect; it owns the sound and music switches (stored in "SoundOn" and "MusicOn") and
// switches the current bike's engine and skid sources with the sound switch.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class ToggleSwitch;

class AudioControl : public rt::Component {
  RT_INSPECTABLE(AudioControl)
 public:
  /// Published on creation; null when the scene has no sound board.
  static AudioControl* Instance;

  bool soundOn = true;
  bool musicOn = true;
  /// The settings panel's two switches (set without animation on creation).
  rt::Ref<ToggleSwitch> fxToggle;
  rt::Ref<ToggleSwitch> musicToggle;
  rt::Ref<rt::AudioSource> musicSource;
  rt::Ref<rt::AudioSource> fxSource;
  /// The current bike's engine and skid sources, taken by ChangeBike.
  rt::Ref<rt::AudioSource> bikeAudio;
  rt::Ref<rt::AudioSource> skid1Audio;
  rt::Ref<rt::AudioSource> skid2Audio;
  std::string soundOnStr = "SoundOn";
  std::string musicOnStr = "MusicOn";

  // Authored clips; an empty clip plays nothing.
  rt::AudioClip button;
  rt::AudioClip buy;
  rt::AudioClip fail;
  rt::AudioClip wheelie;
  rt::AudioClip ting;
  rt::AudioClip openBag;
  rt::AudioClip closeBag;
  rt::AudioClip tired;
  rt::AudioClip getUp;
  rt::AudioClip writingNote;
  rt::AudioClip alarmClock;
  rt::AudioClip cut;
  std::vector<rt::AudioClip> hitMaleSounds;
  std::vector<rt::AudioClip> hitFemaleSounds;
  std::vector<rt::AudioClip> thankMaleSounds;
  std::vector<rt::AudioClip> thankFemaleSounds;

  /// Name of the effect played last ("" before any) and how many effects were played; the
  /// headless game has no speaker, so scenarios and tests listen here.
  std::string lastSound;
  int soundCount = 0;

  void OnCreate() override;
  void OnDestroyed() override;

  void PlayButton();
  void PlayBuy();
  void PlayFail();
  void PlayWheelie();
  void PlayTing();
  void PlayOpenBag();
  void PlayCloseBag();
  void PlayThankMaleSound();
  void PlayThankFemaleSound();
  void PlayHitMaleSound();
  void PlayHitFemaleSound();
  void PlayWakeUp();
  void PlayAlarmClock();
  void PlayTired();
  void PlayWritingNote();
  void PlayCut();
  /// Plays `clip` once through the effects source while sound is on.
  void PlayFx(const rt::AudioClip& clip);
  /// Plays an effect by its operation name ("PlayBuy", "PlayHitMaleSound"...). False, with a
  /// log line, for a name that is not one of them.
  bool PlaySound(const std::string& name);

  void TurnSound(bool isOn);
  void TurnMusic(bool isOn);
  /// Takes the engine and skid sources of the bike now in the scene.
  void ChangeBike();

 private:
  void PlayRandom(const std::vector<rt::AudioClip>& clips);
  void ApplyToBike(bool start);
};

}  // namespace game
