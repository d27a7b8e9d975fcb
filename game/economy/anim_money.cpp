#include "game/economy/anim_money.h"

#include "engine/format/format.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(AnimMoney) {
  RT_FIELDS(i, mText, animLength, text);
  RT_OPS(i, OnDone);
}

void AnimMoney::PlayAnim(float m, std::function<void()> callback) {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  text = "+" + rt::FloatText(m);
  UiFields::SetText(mText.get(), text);
  act = std::move(callback);
  gameObject().SetActive(true);
}

void AnimMoney::OnDone() {
  // Taken out first: the callback may start another pop-up.
  std::function<void()> done = std::move(act);
  act = nullptr;
  if (done) done();
  CancelInvoke("OnDone");
  gameObject().SetActive(false);
}

void AnimMoney::OnEnable() {
  CancelInvoke("OnDone");
  Invoke("OnDone", animLength, &AnimMoney::OnDone);
}

}  // namespace game
