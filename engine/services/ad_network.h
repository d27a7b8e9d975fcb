#pragma once
// The ad network's surface (the service the game's classes call Admob): start, load full-screen
// ads by unit with a request, test and show them, banner views and native ads. Every completion
// and event runs on the main thread (posted through rt::MainThread::Post), never inside the
// call that caused it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_types.h"

namespace rt {

/// Events of one loaded full-screen network ad; any member may be empty.
struct NetworkAdEvents {
  /// A paid impression (once per show, right after it opened).
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  /// Full-screen content opened (the ad is on screen).
  std::function<void()> onOpened;
  /// Full-screen content closed (the player closed it, or its time ran out).
  std::function<void()> onClosed;
  /// The ad was accepted by Show but could not open.
  std::function<void(const AdError&)> onFailedToOpen;
};

/// A loaded interstitial, rewarded or app-open ad of the network. Shown at most once.
class NetworkFullScreenAd {
 public:
  virtual ~NetworkFullScreenAd() = default;
  virtual AdFormat format() const = 0;
  virtual const std::string& adUnitId() const = 0;
  /// Describes the response that served the ad (logged by the game after a load).
  virtual std::string ResponseInfo() const = 0;
  /// True while the ad was neither shown nor destroyed.
  virtual bool CanShowAd() const = 0;
  /// Replaces every event handler (setting twice never doubles the calls).
  virtual void SetEvents(NetworkAdEvents events) = 0;
  /// Starts showing the ad. Returns false, with no event at all, when it cannot show (already
  /// shown, destroyed, or another full-screen ad is on screen). When true, the events follow:
  /// opened, impression, paid, then for a rewarded ad `onReward` once it was watched to the
  /// end, then closed (or failed to open instead of all of them).
  virtual bool Show(std::function<void(const AdReward&)> onReward = {}) = 0;
  /// Releases the ad; a showing ad is closed first (closed event). Calling it twice is fine.
  virtual void Destroy() = 0;
};

/// The outcome of a full-screen load: an ad, or an error (never both).
struct NetworkLoadResult {
  std::shared_ptr<NetworkFullScreenAd> ad;
  /// Set when the load failed.
  std::optional<AdError> error;
  /// Describes the response (also given on failures), e.g. "unit ca-..., network sim".
  std::string responseInfo;
  bool ok() const { return ad != nullptr; }
};

/// Events of a banner view; any member may be empty.
struct NetworkBannerEvents {
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
};

/// A banner view of the network at a fixed screen position.
class NetworkBanner {
 public:
  virtual ~NetworkBanner() = default;
  virtual const std::string& adUnitId() const = 0;
  /// Replaces every event handler.
  virtual void SetEvents(NetworkBannerEvents events) = 0;
  /// Loads (or reloads) the banner's content; loaded or load failed follows. A loaded banner
  /// that is shown reports an impression and a paid event per load.
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Removes the view; later calls do nothing.
  virtual void Destroy() = 0;
  virtual bool IsLoaded() const = 0;
  /// True while shown (Show called, not hidden or destroyed) — whether loaded or not.
  virtual bool IsShowing() const = 0;
  /// True when the last load's request asked for a collapsible banner ("collapsible").
  virtual bool IsCollapsible() const = 0;
};

/// An image of a native ad.
struct NativeAdImage {
  RT_INSPECTABLE(NativeAdImage)
 public:
  /// Where the picture comes from (the simulators give a name like "sim://image/1").
  std::string uri;
  /// Size in pixels; both > 0.
  int width = 1;
  int height = 1;
};

/// The parts of a native ad a view can register for click handling.
enum class NativeAsset { Headline = 0, Body = 1, CallToAction = 2, AdChoicesLogo = 3, Image = 4 };

/// Events of a native ad; any member may be empty.
struct NativeAdEvents {
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
};

/// A loaded native ad.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual const std::string& adUnitId() const = 0;
  /// Texts of the ad; each may be "" (a native ad without a call to action is possible).
  virtual std::string Headline() const = 0;
  virtual std::string Body() const = 0;
  virtual std::string CallToAction() const = 0;
  /// The ad-choices logo, when the ad has one.
  virtual std::optional<NativeAdImage> AdChoicesLogo() const = 0;
  /// The ad's images (maybe none).
  virtual std::vector<NativeAdImage> Images() const = 0;
  /// Replaces every event handler.
  virtual void SetEvents(NativeAdEvents events) = 0;
  /// Registers a part of the view (named by the game, e.g. the label's object name) for clicks;
  /// the first registration reports the impression and the paid event. False once destroyed.
  virtual bool RegisterView(NativeAsset asset, const std::string& viewName) = 0;
  /// A click on a registered part: the clicked event, true. An unregistered part: false.
  virtual bool Click(NativeAsset asset) = 0;
  /// Releases the ad; later calls do nothing.
  virtual void Destroy() = 0;
  virtual bool IsDestroyed() const = 0;
};

/// The outcome of a native load.
struct NativeLoadResult {
  std::shared_ptr<NativeAd> ad;
  std::optional<AdError> error;
  bool ok() const { return ad != nullptr; }
};

/// The ad network.
class AdNetworkService {
 public:
  virtual ~AdNetworkService() = default;
  /// Starts the network; `done` runs once it has started (it always starts).
  virtual void Initialize(std::function<void()> done) = 0;
  virtual bool IsInitialized() const = 0;
  /// Loads an interstitial, rewarded or app-open ad (other formats fail). An empty unit, a unit
  /// before Initialize, or an empty inventory fails with an error. `done` runs once.
  virtual void LoadFullScreen(AdFormat format, const std::string& adUnitId,
                              const AdRequest& request,
                              std::function<void(NetworkLoadResult)> done) = 0;
  /// Makes a banner view (not loaded, not shown). Never null; an empty unit gives a view whose
  /// loads fail.
  virtual std::shared_ptr<NetworkBanner> CreateBanner(const std::string& adUnitId, BannerSize size,
                                                      BannerPosition position) = 0;
  /// Loads one native ad from `adUnitId`; an empty unit fails.
  virtual void LoadNative(const std::string& adUnitId, const AdRequest& request,
                          std::function<void(NativeLoadResult)> done) = 0;
};

}  // namespace rt
