/*
 * Wakes the rider by one of two ways that meet in StartPlayable: after a night outdoors an
 * eye-opening animation runs first, otherwise the scene starts at once. Both hide the rider's
 * model until StartPlayable shows it again. The UI manager is told of the end by the director's
 * stopped event, or directly when there is no director.
 */
#include "game/daycycle/start_day.h"

#include "game/ui/audio_control.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(startDay) {
  RT_FIELDS(i, playableDirector, animator, openEyesSeconds, player, camPos, hasStartedDay,
            lastWakeUp);
  RT_OPS(i, StartFallAsleepDay, StartNormalDay, StartPlayable, ResetPos);
}

namespace {

constexpr float kAlarmDelay = 0.3f;

}  // namespace

void startDay::OnStart() {
  if (playableDirector && boundDirector_ != playableDirector) {
    wakeEnd_ = playableDirector->stopped.AddListener([](rt::PlayableDirector&) {
      if (UIManager::Instance) UIManager::Instance->DisappearWakeUpTimeLine();
    });
    boundDirector_ = playableDirector;
  }
}

void startDay::OnDestroyed() {
  if (boundDirector_) boundDirector_->stopped.RemoveListener(wakeEnd_);
}

// Clearing the parent's local pose as well means that no offset left on it shifts the camera away
// from camPos.
void startDay::ResetPos() {
  if (camPos) {
    transform().SetLocalPosition(camPos->localPosition());
    transform().SetLocalRotation(camPos->localRotation());
  }
  if (rt::Transform* parent = transform().parent()) {
    parent->SetLocalPosition({0, 0, 0});
    parent->SetLocalRotation(rt::Quaternion::Identity());
  }
}

void startDay::StartFallAsleepDay() {
  lastWakeUp = 1;
  ResetPos();
  object().SetActive(true);
  if (player) player->SetActive(false);
  if (animator) animator->Play("Openeyes");
  // A timer moves the scene on, not the animator, so openEyesSeconds has to match the animation's
  // length; it runs even without an animator.
  CallLater("OpenEyesEnd", openEyesSeconds, &startDay::StartPlayable);
  CallLaterReal("AlarmClock", kAlarmDelay, [] {
    if (AudioControl::Instance) AudioControl::Instance->PlayAlarmClock();
  });
}

void startDay::StartNormalDay() {
  lastWakeUp = 0;
  ResetPos();
  object().SetActive(true);
  if (player) player->SetActive(false);
  StartPlayable();
}

void startDay::StartPlayable() {
  if (AudioControl::Instance) AudioControl::Instance->PlayWakeUp();
  if (player) player->SetActive(true);
  if (playableDirector) {
    playableDirector->Play();
  } else if (UIManager::Instance) {
    UIManager::Instance->DisappearWakeUpTimeLine();
  }
}

}  // namespace game
