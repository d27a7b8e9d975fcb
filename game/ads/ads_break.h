#pragma once
// The short break overlay shown before an interstitial: it opens at once, its animated part
// appears after 1 s of real time, and the placement policy closes it after 1.3 s.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/ads/ads_pos.h"

namespace game {

class AdsManager;

class AdsBreak : public rt::Component {
  RT_INSPECTABLE(AdsBreak)
 public:
  /// The placement policy this overlay reports back to; null means AdsManager::instance.
  rt::Ref<AdsManager> adsManager;
  /// Position and label of the pending ad.
  AdsPos ads = AdsPos::btnaccept;
  std::string adsString1;
  /// The overlay's animated part (an object of its own under the overlay).
  rt::Ref<rt::SceneObject> animator;
  /// Real seconds after opening before the animated part shows.
  float animatorDelay = 1.f;

  /// Shows the overlay and remembers the pending ad; the animated part follows after
  /// animatorDelay. It is never switched off again, so later openings show it at once.
  void Open(AdsPos adsPos, std::string adsString);
  /// Hides the overlay.
  void Close();
  /// Runs the placement policy's ShowFAAfterCut with the pending ad.
  void ShowAds();
  /// Plays the cut sound (when the sound component exists).
  void PlayCut();
  /// True while the overlay is shown.
  bool IsOpen() const;
};

}  // namespace game
