#pragma once
// The banner as the player sees it on the desktop: a strip at the bottom of the screen while a
// banner of either service is shown and has content. Headless runs keep the same state in
// `bannerShown` and `bannerService`, so scenarios can read what a phone would show.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class AdsControl;

class BannerStripView : public rt::Component {
  RT_INSPECTABLE(BannerStripView)
 public:
  /// The facade; null means AdsControl::Instance.
  rt::Ref<AdsControl> adsControl;
  /// The strip object, shown while a banner is (and no full-screen ad covers it).
  rt::Ref<rt::SceneObject> strip;
  /// Label (an object with a Text) naming the banner's unit.
  rt::Ref<rt::SceneObject> label;
  /// A banner is on screen now.
  bool bannerShown = false;
  /// "network" or "mediation" while shown, else "".
  std::string bannerService;
  /// The unit of the banner on screen ("" when none).
  std::string bannerUnit;
  /// Frames with a banner on screen so far.
  int framesShown = 0;

  void OnFrame() override;
};

}  // namespace game
