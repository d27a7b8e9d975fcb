/*
 * Carries the rider between the street and the room, and from bed to the end-of-day summary. Each
 * move switches his controller off, sets his transform and finishes in a delayed call half a
 * second later. After an entry that call reads the clock: before the night hour the controller
 * comes back on, from it onwards the bedtime steps run and the sleep scene leads to the summary.
 * Leaving marks the day as started first and then moves him out.
 */
#include "game/daycycle/house_manager.h"

#include "engine/core/log.h"
#include "game/daycycle/city_controller.h"
#include "game/daycycle/start_day.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(HouseManager) {
  RT_FIELDS(i, spawnPos, exitPos, character, sleepPlayableDirector, bedtimes);
  RT_OPS(i, SpawnPlayer, CheckTimeToBed, DisappearSleep, ExitRoom);
}

namespace {

// The rider's collider stays off this long after he is moved, so the door he arrives by does
// not fire again under him.
constexpr float kSettleSeconds = 0.5f;
// The sleep scene starts this long after the rider lies down.
constexpr float kSleepDelay = 0.3f;

float Hour() {
  return cityController::instance ? cityController::instance->currentHour : 0.f;
}

}  // namespace

// boundDirector_ remembers which director carries the listener, so a repeated start adds no second
// one and OnDestroyed removes it from the right object.
void HouseManager::OnStart() {
  // The sleep scene's end hands the day over to the summary.
  if (sleepPlayableDirector && boundDirector_ != sleepPlayableDirector) {
    rt::Ref<HouseManager> self(this);
    sleepEnd_ = sleepPlayableDirector->stopped.AddListener([self](rt::PlayableDirector&) {
      if (self) self->DisappearSleep();
    });
    boundDirector_ = sleepPlayableDirector;
  }
}

void HouseManager::OnDestroyed() {
  if (boundDirector_) boundDirector_->stopped.RemoveListener(sleepEnd_);
}

// A controller found through the UI manager is kept in `character`, so later calls skip the
// lookup. The result is null while neither source exists, and callers must test it.
rt::CharacterController* HouseManager::Character() {
  if (!character && UIManager::Instance && UIManager::Instance->playerControl) {
    character = UIManager::Instance->playerControl->controller;
  }
  return character.get();
}

// Leaves the controller disabled on return; the caller's delayed step decides when it comes back
// on. With `turn` false the rider keeps his own facing.
void HouseManager::MoveCharacter(const rt::Transform& to, bool turn) {
  rt::CharacterController* c = Character();
  if (!c) {
    rt::Log::Error("HouseManager: no rider to move");
    return;
  }
  c->SetEnabled(false);
  if (turn) {
    c->transform().SetPositionAndRotation(to.position(), to.rotation());
  } else {
    c->transform().SetPosition(to.position());
  }
}

void HouseManager::SpawnPlayer() {
  if (spawnPos) MoveCharacter(*spawnPos, false);
  rt::Ref<HouseManager> self(this);
  CallLaterReal("SpawnPlayerSettle", kSettleSeconds, [self] {
    if (!self) return;
    // The hour is read after the delay, not at the door, so a clock that reaches the night hour in
    // between still sends him to bed.
    if (Hour() < cityController::kNightHour) {
      if (rt::CharacterController* c = self->Character()) c->SetEnabled(true);
    } else {
      self->CheckTimeToBed();
    }
  });
}

// Tests the hour again because it can also be called directly, where SpawnPlayer's check has not
// been made.
void HouseManager::CheckTimeToBed() {
  if (Hour() < cityController::kNightHour) return;
  ++bedtimes;
  rt::Log::Info("the rider goes to bed");
  if (cityController* clock = cityController::instance) {
    clock->canTime = false;
    clock->sleepHoldsTime = true;
  }
  // An order whose pickup or drop-off spot is still active is failed here, ahead of the sleep
  // scene and the summary.
  if (OrderManager* om = OrderManager::Instance) {
    om->ResetGPS();
    const bool dropoff = om->currentDropoffSpot && om->currentDropoffSpot->object().IsActive();
    const bool pickup = om->currentPickupSpot && om->currentPickupSpot->IsActive();
    if (dropoff || pickup) om->Fail();
  }
  // Control stays off through the sleep scene and the summary; SummaryPanel::Close turns it back
  // on once the panel has faded.
  if (UIManager::Instance && UIManager::Instance->playerControl) {
    UIManager::Instance->playerControl->SetEnabled(false);
  }
  rt::Ref<HouseManager> self(this);
  CallLaterReal("PlaySleep", kSleepDelay, [self] {
    if (!self) return;
    if (!self->sleepPlayableDirector) {
      // Without a sleep scene the day ends at once.
      self->DisappearSleep();
      return;
    }
    self->sleepPlayableDirector->object().SetActive(true);
    self->sleepPlayableDirector->Play();
  });
}

// Reached from the director's stopped event, or straight from CheckTimeToBed when there is no
// director, so the summary opens either way.
void HouseManager::DisappearSleep() {
  if (sleepPlayableDirector) sleepPlayableDirector->object().SetActive(false);
  if (UIManager::Instance) UIManager::Instance->ShowSummary();
}

void HouseManager::ExitRoom() {
  if (UIManager::Instance && UIManager::Instance->startDay) {
    UIManager::Instance->startDay->hasStartedDay = true;
  }
  if (exitPos) MoveCharacter(*exitPos, true);
  rt::Ref<HouseManager> self(this);
  // Unlike the way in, the controller returns whatever the hour.
  CallLaterReal("ExitRoomSettle", kSettleSeconds, [self] {
    if (!self) return;
    if (rt::CharacterController* c = self->Character()) c->SetEnabled(true);
    if (TutControl::Instance) TutControl::Instance->Tut1();
  });
}

}  // namespace game
