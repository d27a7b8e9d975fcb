#pragma once
// A point character's idle animation, cook model and voice.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

enum class AIState { Idle = 0, Talk = 1, Walk = 2, Run = 3, Cheer = 4, cooking = 5 };

class AIController : public rt::Component {
  RT_INSPECTABLE(AIController)
 public:
  AIState state = AIState::Idle;
  /// The character's animator object; states are played by name. Skipped when null.
  rt::Ref<rt::SceneObject> animator;
  /// Swaps to `cookModel` while cooking.
  bool canCook = false;
  rt::Ref<rt::SceneObject> normalModel;
  rt::Ref<rt::SceneObject> cookModel;
  /// Where the voice plays; skipped when null.
  rt::Ref<rt::AudioSource> audioSource;
  /// The cooking loop.
  rt::AudioClip cookSound;
  /// Plays voice clips.
  bool canTalk = false;
  /// The animation state last asked for.
  std::string playing;
  /// Voice cycles alive on the audio source (one at most: a new cycle replaces the old).
  int voiceCycles = 0;

  void OnStart() override;
  void ChangeToCook();
  void ChangeToNomal();
  /// A random shared talk clip, once, repeated every clip length + 90..179 s.
  void PlayTalkSound();
  /// The cooking loop, restarted every clip length + 90..179 s.
  void PlayCookSound();
  /// Plays the animation of `state` (two variants drawn at random for idle, talk and cheer).
  void CheckState();

 private:
  void Play(const std::string& stateName);
  void StartCycle(rt::AudioClip clip, bool loop);
  rt::Routine SoundCycle(rt::AudioClip clip, bool loop);
  rt::RoutineHandle voiceCor_;
};

}  // namespace game
