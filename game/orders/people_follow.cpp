/*
 * Turns a character towards its target each frame while isLooking is set, and runs its poses and
 * its exit. The stand methods switch facing on; Back switches it off first, so that OnFrame does
 * not fight the turn made by the walk-off tween.
 */
#include "game/orders/people_follow.h"

#include <algorithm>

#include "engine/inspect/inspector.h"
#include "engine/inspect/json_value.h"
#include "engine/math/scalar.h"
#include "engine/tween/transform_tweens.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(PeopleFollow) {
  RT_FIELDS(i, target, damping, animator, posBack, posStart, timeBack, timeRotate, isLooking,
            state);
  RT_OPS(i, StandWait, StandCarry, Play);
}

void PeopleFollow::OnFrame() {
  if (!isLooking || !target) return;
  rt::Vector3 d = target->position() - transform().position();
  // Height is ignored, so the character turns without tilting.
  d.y = 0;
  // A direction of almost zero length gives no usable rotation.
  if (d.Magnitude() <= 1e-5f) return;
  rt::Quaternion want = rt::Quaternion::LookRotation(d);
  // With damping 5 a frame of 0.02 s turns a tenth of the way; from 0.2 s on it snaps round fully.
  float t = std::clamp(rt::Time::frameDelta() * damping, 0.f, 1.f);
  transform().SetRotation(rt::Quaternion::Slerp(transform().rotation(), want, t));
}

void PeopleFollow::SetTarget(rt::Transform* t) {
  target = t;
}

void PeopleFollow::Play(const std::string& stateName) {
  state = stateName;
  if (animator)
    UiFields::Call(animator.get(), "Animator", "Play", rt::inspect::Json::array({stateName}));
}

void PeopleFollow::MoveToStart() {
  if (posStart) transform().SetPositionAndRotation(posStart->position(), posStart->rotation());
}

void PeopleFollow::StandWait() {
  isLooking = true;
  MoveToStart();
  Play("wait");
}

void PeopleFollow::StandCarry() {
  isLooking = true;
  MoveToStart();
  Play("carry");
}

void PeopleFollow::Back(std::function<void()> act) {
  isLooking = false;
  StartRoutine(WalkBack(std::move(act)));
}

rt::Routine PeopleFollow::WalkBack(std::function<void()> act) {
  Play("wait");
  if (posBack) {
    rt::tween::LookAt(transform(), posBack->position(), timeRotate).SetTarget(this);
  }
  // The waits match the tween lengths, so they hold even without posBack and `act` runs after
  // timeRotate + timeBack.
  co_await rt::WaitSeconds(timeRotate);
  Play("walk");
  if (posBack) rt::tween::Move(transform(), posBack->position(), timeBack).SetTarget(this);
  co_await rt::WaitSeconds(timeBack);
  if (act) act();
}

}  // namespace game
