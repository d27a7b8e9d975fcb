/*
 * Drives a character's animation, model swap and voice. On start it plays an animation for `state`
 * and begins the talk cycle; ChangeToCook and ChangeToNomal swap the models and change the voice.
 * Both sounds run through StartCycle, whose single routine handle lets a new cycle replace the
 * old. Setting `state` alone changes no animation until CheckState runs.
 */
#include "game/orders/ai_controller.h"

#include "engine/core/random.h"
#include "engine/inspect/inspector.h"
#include "engine/inspect/json_value.h"
#include "game/orders/talk_clips.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(AIController) {
  RT_FIELDS(i, state, animator, canCook, normalModel, cookModel, audioSource, cookSound, canTalk,
            playing, voiceCycles);
  RT_OPS(i, ChangeToCook, ChangeToNomal, PlayTalkSound, PlayCookSound, CheckState);
}

void AIController::OnStart() {
  CheckState();
  PlayTalkSound();
}

void AIController::Play(const std::string& stateName) {
  // Recorded even without an animator, so the field tells what was requested, not what is showing.
  playing = stateName;
  if (animator) {
    UiFields::Call(animator.get(), "Animator", "Play", rt::inspect::Json::array({stateName}));
  }
}

void AIController::CheckState() {
  // [0, 2] truncated: 2 can come up and takes the second variant, like 1.
  const int pick = static_cast<int>(rt::Random::Range(0.f, 2.f));
  switch (state) {
    case AIState::Idle:
      Play(pick == 0 ? "idle1" : "idle2");
      break;
    case AIState::Talk:
      Play(pick == 0 ? "talk1" : "talk2");
      break;
    case AIState::Cheer:
      Play(pick == 0 ? "cheer" : "claphands");
      break;
    case AIState::Walk:
      Play("walk");
      break;
    case AIState::Run:
      Play("run");
      break;
    // Plays nothing, so the previous animation and `playing` stay as they were.
    case AIState::cooking:
      break;
  }
}

void AIController::ChangeToCook() {
  if (normalModel) normalModel->SetActive(false);
  if (cookModel) cookModel->SetActive(true);
  PlayCookSound();
}

void AIController::ChangeToNomal() {
  if (cookModel) cookModel->SetActive(false);
  if (normalModel) normalModel->SetActive(true);
  PlayTalkSound();
}

void AIController::PlayTalkSound() {
  if (!canTalk) return;
  const std::vector<rt::AudioClip>& clips = TalkClips::Get();
  if (clips.empty()) return;
  // The integer range leaves out its upper end, so three clips give index 0 to 2. The clip is
  // drawn once, and the cycle repeats that same one.
  StartCycle(clips[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(clips.size())))],
             false);
}

void AIController::PlayCookSound() {
  if (!canTalk) return;
  StartCycle(cookSound, true);
}

void AIController::StartCycle(rt::AudioClip clip, bool loop) {
  // One cycle per source: a cycle left running beside a new one would double every voice.
  if (voiceCor_) StopRoutine(voiceCor_);
  voiceCor_ = StartRoutine(SoundCycle(std::move(clip), loop));
}

rt::Routine AIController::SoundCycle(rt::AudioClip clip, bool loop) {
  // The loop below never ends by itself, so the count drops when the routine's frame is destroyed
  // and this guard's destructor runs.
  struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
  } alive(voiceCycles);
  while (true) {
    if (audioSource) {
      audioSource->loop = loop;
      audioSource->clip = clip;
      audioSource->Play();
    }
    // A 4 second clip starts again after 94 to 183 seconds.
    co_await rt::WaitSeconds(clip.length() + static_cast<float>(rt::Random::Range(90, 180)));
  }
}

}  // namespace game
