/*
 * Shows an order's name, tip, money and rating face, then passes the money on when the player
 * closes it. ShowOrderInfo resets and fills the panel and fades it in with input off; the end of
 * that fade turns input on, which HidePanel requires. HidePanel reports the total, turns input off
 * and fades out, and the end of that fade deactivates the object.
 */
#include "game/orders/drop_off_panel.h"

#include "engine/format/format.h"
#include "engine/inspect/inspector.h"
#include "engine/inspect/json_value.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "game/orders/order_manager.h"
#include "game/orders/satisfied_slider.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(DropOffPanel) {
  RT_FIELDS(i, canvasGroup, panel, orderNameText, customerRatingText, totalMoney, foodImage,
            okButton, emojis, emojiText, total, alpha, acceptsInput, orderName, tipText, totalText,
            chosenEmoji);
  RT_OPS(i, HidePanel, ChooseEmoji, ResetEmoji);
}

void DropOffPanel::SetAlpha(float a) {
  // The fades read their starting value from this copy, so alpha has to be changed through here to
  // keep it in step with the canvas group.
  alpha = a;
  UiFields::Set(canvasGroup.get(), "UiGroup", "alpha", rt::inspect::FloatToJson(a));
}

void DropOffPanel::SetInput(bool on) {
  acceptsInput = on;
  UiFields::Set(canvasGroup.get(), "UiGroup", "blocksRaycasts", on);
  UiFields::Set(canvasGroup.get(), "UiGroup", "interactable", on);
}

void DropOffPanel::ShowOrderInfo(std::string orderNameValue, float tip, float money,
                                 std::shared_ptr<rt::Sprite> sprite) {
  total = 0;
  // The rating comes first: an offer that was up waits until this panel has gone.
  if (UIManager::Instance) UIManager::Instance->YieldPopups();
  object().SetActive(true);
  // Stops a fade still running from an earlier showing; the end of a hide would otherwise
  // deactivate the panel and zero the new total.
  rt::tween::KillAll(*this);
  SetAlpha(0);
  SetInput(false);
  if (okButton) okButton->SetActive(false);
  if (panel) {
    rt::tween::KillAll(*panel);
    panel->SetLocalScale({0, 0, 0});
  }

  total = money;
  picture = std::move(sprite);
  if (rt::Image* image = foodImage ? foodImage->Get<rt::Image>() : nullptr) {
    image->sprite = picture;
  }
  orderName = std::move(orderNameValue);
  UiFields::SetText(orderNameText.get(), orderName);
  tipText = "$" + rt::FormatFixed(tip, 0);
  UiFields::SetText(customerRatingText.get(), tipText);
  totalText = "$" + rt::FloatText(money);
  UiFields::SetText(totalMoney.get(), totalText);
  const int rating = UIManager::Instance && UIManager::Instance->satisfiedSlider
                         ? UIManager::Instance->satisfiedSlider->result
                         : 0;
  // Ratings count from 1 and faces from 0: a rating of 5 picks index 4, while 0 gives -1 and picks
  // none.
  ChooseEmoji(rating - 1);

  if (panel) rt::tween::Scale(*panel, 1.f, kFadeIn).Ease(rt::Ease::OutBack).SetTarget(panel.get());
  // The callback checks this reference because the panel may be gone by the time the fade ends.
  rt::Ref<DropOffPanel> self(this);
  rt::tween::To([this] { return alpha; }, [this](float a) { SetAlpha(a); }, 1.f, kFadeIn)
      .SetTarget(this)
      .Then([self] {
        if (!self) return;
        self->SetInput(true);
        if (self->okButton) self->okButton->SetActive(true);
      });
}

void DropOffPanel::HidePanel() {
  // Input is off during both fades, so a second click while the panel closes can't report the
  // total again.
  if (!acceptsInput) return;
  // Must come before the fade, whose end sets `total` back to 0.
  if (OrderManager::Instance) OrderManager::Instance->ButtonComplete(total);
  if (UIManager::Instance && UIManager::Instance->satisfiedSlider) {
    UIManager::Instance->satisfiedSlider->HideSlider();
  }
  SetInput(false);
  if (okButton) okButton->SetActive(false);
  if (panel) rt::tween::Scale(*panel, 0.f, kFadeOut).Ease(rt::Ease::InBack).SetTarget(panel.get());
  rt::Ref<DropOffPanel> self(this);
  rt::tween::To([this] { return alpha; }, [this](float a) { SetAlpha(a); }, 0.f, kFadeOut)
      .SetTarget(this)
      .Then([self] {
        if (!self) return;
        self->object().SetActive(false);
        self->total = 0;
      });
}

void DropOffPanel::OnDisabled() {
  OrderManager* om = OrderManager::Instance;
  // Being in the disable callback, this also covers a panel switched off by something other than
  // HidePanel. It acts only while a hand-over is set and its routine count is 0.
  if (om && om->handOver && om->handOverRoutines == 0) om->HandOverDropped();
}

void DropOffPanel::ResetEmoji() {
  for (const auto& face : emojis) UiFields::SetColor(face.get(), "Image", {0.5f, 0.5f, 0.5f, 1});
}

void DropOffPanel::ChooseEmoji(int i) {
  ResetEmoji();
  // Cleared before the range check, so an index outside the list leaves every face grey and -1 as
  // the choice.
  chosenEmoji = -1;
  if (i < 0 || static_cast<size_t>(i) >= emojis.size()) return;
  chosenEmoji = i;
  rt::SceneObject* face = emojis[static_cast<size_t>(i)].get();
  UiFields::SetColor(face, "Image", {1, 1, 1, 1});
  rt::Image* from = face ? face->Get<rt::Image>() : nullptr;
  rt::Image* to = emojiText ? emojiText->Get<rt::Image>() : nullptr;
  if (from && to) to->sprite = from->sprite;
}

}  // namespace game
