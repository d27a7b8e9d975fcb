#pragma once
// The panel shown at hand-over: goods name and picture, tip, total, the customer's face and
// the OK button that completes the order.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/texture.h"

namespace game {

/// One HUD object, reached as UIManager.Instance.dropOffPanel.
class DropOffPanel : public rt::Component {
  RT_INSPECTABLE(DropOffPanel)
 public:
  /// Seconds of the fade in and of the fade out.
  static constexpr float kFadeIn = 0.5f;
  static constexpr float kFadeOut = 0.4f;

  /// Fades the panel and blocks input to it (a UiGroup's object); skipped when null.
  rt::Ref<rt::SceneObject> canvasGroup;
  /// The panel body, scaled in and out.
  rt::Ref<rt::Transform> panel;
  rt::Ref<rt::SceneObject> orderNameText;
  rt::Ref<rt::SceneObject> customerRatingText;
  rt::Ref<rt::SceneObject> totalMoney;
  rt::Ref<rt::SceneObject> foodImage;
  /// The OK button's object; shown once the fade-in is over.
  rt::Ref<rt::SceneObject> okButton;
  /// The rating faces, index 0 = rating 1 .. 3 = rating 4.
  std::vector<rt::Ref<rt::SceneObject>> emojis;
  /// Large copy of the chosen face.
  rt::Ref<rt::SceneObject> emojiText;
  /// What OK pays.
  float total = 0;

  /// Mirrors of what the panel shows: the fade, whether it takes input, and the texts.
  float alpha = 0;
  bool acceptsInput = false;
  std::string orderName;
  std::string tipText;
  std::string totalText;
  /// The goods picture put on foodImage.
  std::shared_ptr<rt::Sprite> picture;
  /// The highlighted face (-1 none).
  int chosenEmoji = -1;

  /// Opens the panel: name, "$" + tip in "F0", "$" + money in the default float text, the face
  /// of the slider's rating; the OK button shows when the 0.5 s fade-in ends.
  void ShowOrderInfo(std::string orderNameValue, float tip, float money,
                     std::shared_ptr<rt::Sprite> sprite);
  /// The OK button: pays `total` (through OrderManager.ButtonComplete) and closes the panel.
  /// Does nothing while the panel does not take input, so one opening pays once.
  void HidePanel();
  /// Closed some other way than by OK while an order was being handed over: that order is over.
  void OnDisabled() override;
  void ChooseEmoji(int i);
  void ResetEmoji();

 private:
  void SetAlpha(float a);
  void SetInput(bool on);
};

}  // namespace game
