#pragma once
// The one full-screen ad slot both ad simulators share: at most one interstitial, rewarded or
// app-open ad is on screen at a time. The UI layer reads State() each frame to draw the ad
// overlay (a panel with a countdown and a close button; for rewarded ads, the time left until
// the reward) and calls Close() when the player presses the close button. Headless runs need no
// overlay: a shown ad closes itself after `close_after` real seconds.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "engine/services/ad_types.h"

namespace rt {

class ServiceClock;

/// What the overlay shows now.
struct AdOverlayState {
  RT_INSPECTABLE(AdOverlayState)
 public:
  /// False when no full-screen ad is on screen (the other members are then defaults).
  bool showing = false;
  AdFormat format = AdFormat::Interstitial;
  /// "mediation" or "network": which simulator shows the ad.
  std::string service;
  std::string adUnitId;
  /// Real seconds the ad has left before it closes itself (>= 0).
  double secondsLeft = 0;
  /// The ad's whole playing time in real seconds (`close_after`).
  double duration = 0;
  /// True for rewarded ads.
  bool rewarded = false;
  /// Rewarded ads: true once the reward has been earned (the countdown ran out with the reward
  /// on). Closing earlier forfeits the reward.
  bool rewardEarned = false;
};

/// The shared full-screen slot. Main thread only.
class AdScreen {
  RT_INSPECTABLE(AdScreen)
 public:
  /// `clock` must outlive the screen.
  explicit AdScreen(ServiceClock& clock);
  ~AdScreen();
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  /// The ad on screen now, for the overlay.
  AdOverlayState State() const;
  /// True while an ad is on screen.
  bool IsShowing() const;
  /// Closes the ad on screen now, as the close button does. A rewarded ad whose countdown has
  /// not run out closes without its reward. Returns false when nothing was showing.
  bool Close();
  /// Updates the countdown and closes an ad whose time has run out (the services facility
  /// calls this once per frame; the simulators also call it before each query).
  void Refresh();

  /// How a simulator puts an ad on screen. `onReward` runs when the countdown of a rewarded ad
  /// runs out with `grantsReward`; `onClose` runs when the ad leaves the screen. Both run on
  /// the main thread. Returns false when another ad is on screen.
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string service;
    std::string adUnitId;
    double duration = 1;
    bool grantsReward = true;
    std::function<void()> onReward;
    std::function<void()> onClose;
  };
  bool Begin(Showing showing);
  /// Ads shown since start (for tests and the console).
  int shownCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
