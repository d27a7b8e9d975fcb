#pragma once
// The "+amount" pop-up that plays whenever cash is added.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

/// Sits on the pop-up's own object, which is shown while the pop-up plays. The pop-up's
/// animation ends by calling OnDone; until an animator drives it, the pop-up ends itself
/// `animLength` seconds after it was shown.
class AnimMoney : public rt::Component {
  RT_INSPECTABLE(AnimMoney)
 public:
  /// The pop-up's text label (an object carrying a Text widget); skipped when null.
  rt::Ref<rt::SceneObject> mText;
  /// Runs once when the pop-up ends, then is forgotten.
  std::function<void()> act;
  /// Seconds of game time the pop-up shows (authored length of its animation).
  float animLength = 1.f;
  /// The text last put on the label ("+13").
  std::string text;

  /// Shows "+m" (m in the default float text) and remembers `act`; a pop-up already showing
  /// is hidden first so its animation restarts.
  void PlayAnim(float m, std::function<void()> act);
  /// The end of the pop-up's animation: runs `act` if set, then hides the pop-up.
  void OnDone();

  void OnEnabled() override;
};

}  // namespace game
