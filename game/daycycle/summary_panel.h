#pragma once
// The end-of-day summary: counts up the day's earnings, the sleeping-outside penalty, the
// orders completed and the net total, with a happy or sad verdict. Its done button charges the
// penalty and asks the clock for the new day.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_group.h"

namespace game {

class SummaryPanel : public rt::Component {
  RT_INSPECTABLE(SummaryPanel)
 public:
  /// Earnings from which the day counts as a good one.
  static constexpr float kHappyEarnings = 30.f;
  /// What a night outdoors costs.
  static constexpr float kSleepingPenalty = 25.f;

  // --- authored ---
  rt::Ref<rt::Transform> panel;
  rt::Ref<rt::UiGroup> canvasGroup;
  /// The four figures' labels.
  rt::Ref<rt::SceneObject> moneyEarn;
  rt::Ref<rt::SceneObject> sleeping;
  rt::Ref<rt::SceneObject> orderComplete;
  rt::Ref<rt::SceneObject> total;
  rt::Ref<rt::Button> doneButton;
  rt::Ref<rt::Image> statusImage;
  std::shared_ptr<rt::Sprite> happySprite;
  std::shared_ptr<rt::Sprite> sadSprite;
  rt::Ref<rt::SceneObject> titleText;

  // --- the day's figures ---
  float moneyValue = 0;
  float sleepingValue = 0;
  int orderCount = 0;
  float totalValue = 0;
  /// The verdict shown ("You hustled hard today!" or "Better luck tomorrow!").
  std::string title;
  /// The counting has finished and the done button answers.
  bool acceptsInput = false;

  void OnCreate() override;
  void Open();
  void Close();
  /// Writes the four labels for the share `t` (0..1) of the count-up.
  void ShowCount(float t);

 private:
  void SetInput(bool on);
  void BindDone();
  rt::Ref<rt::Button> boundDone_;
  float progress_ = 0;
};

}  // namespace game
