/*
 * Replays the pop-up by hiding and showing its object: becoming enabled starts the timer that
 * leads to OnDone, which runs the stored callback and hides the object.
 */
#include "game/economy/anim_money.h"

#include "engine/format/format.h"
#include "engine/inspect/inspector.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(AnimMoney) {
  RT_FIELDS(i, mText, animLength, text);
  RT_OPS(i, OnDone);
}

void AnimMoney::PlayAnim(float m, std::function<void()> callback) {
  if (object().IsSelfActive()) object().SetActive(false);
  text = "+" + rt::FloatText(m);
  UiFields::SetText(mText.get(), text);
  act = std::move(callback);
  object().SetActive(true);
}

void AnimMoney::OnDone() {
  // Taken out first: the callback may start another pop-up.
  std::function<void()> done = std::move(act);
  act = nullptr;
  if (done) done();
  // Drops the pending timer when something else ended the pop-up first.
  CancelCalls("OnDone");
  object().SetActive(false);
}

void AnimMoney::OnEnabled() {
  CancelCalls("OnDone");
  CallLater("OnDone", animLength, &AnimMoney::OnDone);
}

}  // namespace game
