/*
 * Takes a snapshot of the day's figures on opening, animates them and settles the day when the
 * done button is pressed. Open chains its steps through tween callbacks: the panel grows, the
 * figures count up, then input is enabled and the button appears. Close charges the penalty and
 * flags the new day at once, then shrinks and fades the panel before giving the rider back his
 * controls. The tweens are targeted at this component, so reopening can cancel those still
 * running.
 */
#include "game/daycycle/summary_panel.h"

#include <cmath>

#include "engine/format/format.h"
#include "engine/math/color.h"
#include "engine/tween/transform_tweens.h"
#include "game/ads/ads_manager.h"
#include "game/daycycle/city_controller.h"
#include "game/orders/order_manager.h"
#include "game/orders/satisfied_slider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/audio_control.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(SummaryPanel) {
  RT_FIELDS(i, panel, canvasGroup, moneyEarn, sleeping, orderComplete, total, doneButton,
            statusImage, titleText, moneyValue, sleepingValue, orderCount, totalValue, title,
            acceptsInput);
  RT_OPS(i, Open, Close, ShowCount);
}

namespace {

constexpr float kFadeIn = 0.5f;
constexpr float kGrow = 0.3f;
constexpr float kCount = 1.f;
constexpr float kDoneGrow = 0.5f;
constexpr float kShrink = 0.4f;
constexpr float kFadeOut = 0.3f;

std::string Dollars(float v) {
  return rt::Format("${0:0.00}", {v});
}

}  // namespace

void SummaryPanel::OnCreate() {
  BindDone();
}

// Open calls this again to catch a button assigned after creation; boundDone_ keeps the same
// button from getting a second listener.
void SummaryPanel::BindDone() {
  if (!doneButton || boundDone_ == doneButton) return;
  rt::Ref<SummaryPanel> self(this);
  doneButton->onClick.AddListener([self] {
    if (self && self->acceptsInput) self->Close();
  });
  boundDone_ = doneButton;
}

// acceptsInput is kept apart from the canvas group because the button's listener tests it, so
// clicks are ignored even when no group is set.
void SummaryPanel::SetInput(bool on) {
  acceptsInput = on;
  if (canvasGroup) {
    canvasGroup->blocksRaycasts = on;
    canvasGroup->interactable = on;
  }
}

// With 40 earned, a penalty of 25, 3 orders and t = 0.5, the labels show 20.00, minus 12.50, 1
// (1.5 rounded down) and 7.50.
void SummaryPanel::ShowCount(float t) {
  progress_ = t;
  UiFields::SetText(moneyEarn.get(), Dollars(moneyValue * t));
  // Only a positive penalty is negated, so a night at home does not become a negative zero.
  const float penalty = sleepingValue > 0 ? -sleepingValue : sleepingValue;
  UiFields::SetText(sleeping.get(), Dollars(penalty * t));
  UiFields::SetText(
      orderComplete.get(),
      std::to_string(static_cast<int>(std::floor(static_cast<float>(orderCount) * t))));
  UiFields::SetText(total.get(), Dollars(totalValue * t));
}

void SummaryPanel::Open() {
  BindDone();
  object().SetActive(true);
  // Tweens from an earlier Open or Close must end before the scale and alpha are reset, or they
  // would go on writing over the new values.
  rt::tween::KillAll(*this);
  if (doneButton) doneButton->transform().SetLocalScale({0, 0, 0});

  const OrderManager* om = OrderManager::Instance;
  orderCount = om ? om->countDone : 0;
  moneyValue = om ? om->countCost : 0.f;
  const int outside = cityController::instance ? cityController::instance->numOfSleepingOutsite : 0;
  sleepingValue = static_cast<float>(outside) * kSleepingPenalty;
  totalValue = moneyValue - sleepingValue;

  // The verdict looks at earnings before the penalty: 40 earned with one night outdoors leaves a
  // total of 15 but still counts as a good day.
  const bool happy = moneyValue >= kHappyEarnings;
  title = happy ? "You hustled hard today!" : "Better luck tomorrow!";
  UiFields::SetText(titleText.get(), title);
  UiFields::SetColor(
      titleText.get(), "Text",
      rt::Color::FromHtml(happy ? "#96E254" : "#710F00").value_or(rt::Color::White()));
  if (statusImage) {
    statusImage->sprite = happy ? happySprite : sadSprite;
    statusImage->SetNativeSize();
  }
  UiFields::SetText(moneyEarn.get(), "$0");
  UiFields::SetText(sleeping.get(), "$0");
  UiFields::SetText(orderComplete.get(), "0");
  UiFields::SetText(total.get(), "$0");

  SetInput(false);
  rt::Ref<SummaryPanel> self(this);
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    rt::Ref<rt::UiGroup> group = canvasGroup;
    rt::tween::To([group] { return group ? group->alpha : 1.f; },
                  [group](float a) {
                    if (group) group->alpha = a;
                  },
                  1.f, kFadeIn)
        .SetTarget(this);
  }
  auto counted = [self] {
    if (!self) return;
    self->SetInput(true);
    if (self->doneButton) {
      rt::tween::Scale(self->doneButton->transform(), 1.f, kDoneGrow).SetTarget(self.get());
    }
  };
  auto grown = [self, counted] {
    if (!self) return;
    if (AudioControl::Instance) AudioControl::Instance->PlayWritingNote();
    // Also resets progress_, which the tween reads as its starting value; on a second opening it
    // would otherwise still hold 1 from the last count.
    self->ShowCount(0);
    rt::tween::To([self] { return self ? self->progress_ : 1.f; },
                  [self](float t) {
                    if (self) self->ShowCount(t);
                  },
                  1.f, kCount)
        .Ease(rt::Ease::Linear)
        .SetTarget(self.get())
        .Then(counted);
  };
  if (panel) {
    panel->SetLocalScale({0, 0, 0});
    rt::tween::Scale(*panel, 1.f, kGrow).Ease(rt::Ease::OutBack).SetTarget(this).Then(grown);
  } else {
    grown();
  }
}

// Charges the sleepingValue stored by Open, so the sum taken is the one shown. Input goes off
// before the closing animation, so a second click during it cannot charge again.
void SummaryPanel::Close() {
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnSummary, "btnSummary");
  UIManager* ui = UIManager::Instance;
  if (ui && ui->satisfiedSlider) ui->satisfiedSlider->HideSlider();
  if (OrderManager::Instance && OrderManager::Instance->money) {
    OrderManager::Instance->money->SpendMoney(sleepingValue);
  }
  if (cityController::instance) cityController::instance->startNewDay = true;
  SetInput(false);
  rt::Ref<SummaryPanel> self(this);
  // Runs last, when the panel is no longer visible. It also restores the control that the house
  // switched off at bedtime.
  auto hidden = [self] {
    if (!self) return;
    UIManager* hud = UIManager::Instance;
    if (hud && hud->playerControl) hud->playerControl->ActivePlayer();
    self->object().SetActive(false);
    if (OrderManager::Instance) OrderManager::Instance->startOrder = false;
    if (hud && hud->playerControl) hud->playerControl->SetEnabled(true);
  };
  auto fade = [self, hidden] {
    if (!self) return;
    // Without a canvas group there is nothing to fade, so the final step follows directly.
    if (!self->canvasGroup) return hidden();
    rt::Ref<rt::UiGroup> group = self->canvasGroup;
    rt::tween::To([group] { return group ? group->alpha : 0.f; },
                  [group](float a) {
                    if (group) group->alpha = a;
                  },
                  0.f, kFadeOut)
        .SetTarget(self.get())
        .Then(hidden);
  };
  if (panel) {
    rt::tween::Scale(*panel, 0.f, kShrink).Ease(rt::Ease::InBack).SetTarget(this).Then(fade);
  } else {
    fade();
  }
}

}  // namespace game
