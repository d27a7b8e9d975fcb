#pragma once
// A place on a screen where a native ad card may appear: while the slot is live it asks the
// native loader, once a second of real time, whether an ad is held, and shows it in its view.
// A card the player closed stays closed until the slot is shown again.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class NativeAdmobManager;
class NativeUI;

class NativeAdSlot : public rt::Component {
  RT_INSPECTABLE(NativeAdSlot)
 public:
  /// The card this slot fills.
  rt::Ref<NativeUI> view;
  /// The loader; null means AdsControl::Instance's.
  rt::Ref<NativeAdmobManager> nativeAdmobManager;
  /// The player closed the card since the slot was last shown.
  bool closedByPlayer = false;
  /// Real seconds between checks.
  float checkSeconds = 1.f;

  void OnEnabled() override;
  void OnFrame() override;
  /// The card's close button.
  void Close();

 private:
  NativeAdmobManager* Loader() const;
  double nextCheck_ = 0;
};

}  // namespace game
