#pragma once
// A native ad view: fills its labels and pictures from a native ad and registers them with the
// ad for click handling. Closing (or destroying) the view may let the loader replace the ad.

#include <memory>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/services/ad_network.h"

namespace game {

class NativeAdmobManager;

class NativeUI : public rt::Component {
  RT_INSPECTABLE(NativeUI)
 public:
  /// The loader told when the view closes; null means AdsControl::Instance's.
  rt::Ref<NativeAdmobManager> nativeAdmobManager;
  /// The ad-choices logo image and the main image.
  rt::Ref<rt::SceneObject> adChoice, img;
  /// Labels (objects with a Text) of the headline, the body and the call to action.
  rt::Ref<rt::SceneObject> txtTitle, txtDes, txtCallToAction;
  /// The ad shown.
  std::shared_ptr<rt::NativeAd> nativeAd;
  /// Authored: closing this view may replace the native ad.
  bool checkEndNAtive = true;

  void OnDestroyed() override;

  /// Shows the view with `ad`; with no ad the view closes.
  void Init(std::shared_ptr<rt::NativeAd> ad);
  /// Hides the view and tells the loader.
  void Deactive();
  /// The texts now on the labels (for tests and scenarios).
  std::string TitleText() const;
  std::string CallToActionText() const;

 private:
  NativeAdmobManager* Loader() const;
};

}  // namespace game
