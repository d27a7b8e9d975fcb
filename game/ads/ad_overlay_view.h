#pragma once
// The full-screen ad as the player sees it on the desktop: the ad services put the ad on one
// shared screen slot; this view shows a panel over the game while it is there, with a
// countdown (for rewarded ads, the time until the reward) and a close button.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class AdOverlayView : public rt::Component {
  RT_INSPECTABLE(AdOverlayView)
 public:
  /// The panel shown while an ad is on screen.
  rt::Ref<rt::SceneObject> panel;
  /// Label (a Text on this object, when there is one) with the countdown.
  rt::Ref<rt::SceneObject> countdown;
  /// What the countdown label says now ("" while no ad shows).
  std::string countdownText;

  void OnFrame() override;
  /// The close button: closes the ad on screen (a rewarded ad closed early grants nothing).
  void Close();
};

}  // namespace game
