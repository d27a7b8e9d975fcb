#pragma once
// The ad mediation service's surface (the service the game's classes call Max): set the SDK key
// and start, the consent flow, interstitial / rewarded / app-open ads by ad unit, banners, and
// one listener per ad format. Every completion and event runs on the main thread (posted
// through rt::MainThread::Post), never inside the call that caused it.

#include <functional>
#include <string>

#include "engine/services/ad_types.h"

namespace rt {

/// Whether the consent rules of the GDPR apply to the player.
enum class ConsentGeography {
  Unknown = 0,
  Gdpr = 1,   ///< the consent flow applies
  Other = 2,  ///< it does not
};

/// What the service reports when it has started.
struct MediationSdkConfiguration {
  RT_INSPECTABLE(MediationSdkConfiguration)
 public:
  /// False when the start failed (empty SDK key, or the inventory says so).
  bool success = false;
  ConsentGeography consentGeography = ConsentGeography::Unknown;
  std::string countryCode;
};

/// The handlers of one ad format; SetListener replaces them all, so subscribing twice never
/// doubles the calls. Any member may be empty. `unit` is the ad unit the event concerns.
struct MediationListener {
  /// Loaded; `info.revenue` is the expected revenue of one impression.
  std::function<void(const std::string& unit, const MediationAdInfo& info)> onLoaded;
  std::function<void(const std::string& unit, const MediationError& error)> onLoadFailed;
  std::function<void(const std::string& unit, const MediationAdInfo& info)> onDisplayed;
  /// The ad was accepted by ShowAd but could not be displayed.
  std::function<void(const std::string& unit, const MediationError& error,
                     const MediationAdInfo& info)>
      onDisplayFailed;
  std::function<void(const std::string& unit, const MediationAdInfo& info)> onClicked;
  /// Closed (by the player, or its time ran out).
  std::function<void(const std::string& unit, const MediationAdInfo& info)> onHidden;
  /// Rewarded ads only: watched to the end.
  std::function<void(const std::string& unit, const AdReward& reward, const MediationAdInfo& info)>
      onRewardReceived;
  /// A paid impression (unit, format, revenue, network in `info`).
  std::function<void(const std::string& unit, const MediationAdInfo& info)> onRevenuePaid;
};

/// The ad mediation service.
class AdMediationService {
 public:
  virtual ~AdMediationService() = default;
  /// The SDK key used by the next Initialize; an empty key makes that start fail.
  virtual void SetSdkKey(const std::string& key) = 0;
  /// Starts the service (again, when called again); `done` gets the configuration.
  virtual void Initialize(std::function<void(const MediationSdkConfiguration&)> done) = 0;
  /// True once a start has succeeded.
  virtual bool IsInitialized() const = 0;
  /// The player's consent geography (Unknown before a start succeeded).
  virtual ConsentGeography GetConsentGeography() const = 0;
  /// Shows the consent flow for a player who already has consent settings; `done` gets true
  /// when it was shown (only in the Gdpr geography), false otherwise.
  virtual void ShowConsentFlowForExistingUser(std::function<void(bool shown)> done) = 0;

  /// Replaces the handlers of `format` (Interstitial, Rewarded, AppOpen or Banner).
  virtual void SetListener(AdFormat format, MediationListener listener) = 0;
  /// Loads a full-screen ad of `format` for `unit`; loaded or load failed follows. Fails
  /// (NoFill or InvalidAdUnitId) for an empty unit or before a successful start. A load of a
  /// unit that already holds a ready ad reports loaded again with that ad.
  virtual void LoadAd(AdFormat format, const std::string& unit) = 0;
  /// True when `unit` holds a loaded, unshown ad of `format`.
  virtual bool IsAdReady(AdFormat format, const std::string& unit) const = 0;
  /// Shows the ready ad of `unit`. Returns false, with no event at all, when nothing is ready
  /// or another full-screen ad is on screen. When true: displayed, revenue paid, (rewarded:
  /// reward received when watched to the end), hidden — or display failed instead.
  virtual bool ShowAd(AdFormat format, const std::string& unit,
                      const std::string& placement = "") = 0;

  /// Makes a hidden banner for `unit` at `position` and starts loading it (banner listener:
  /// loaded / load failed; revenue paid per impression while shown). Creating it again
  /// replaces the old one.
  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  /// Sets an extra parameter of the banner (e.g. "adaptive_baner" = "true"); recorded.
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                       const std::string& value) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;
  /// True when the banner of `unit` exists and is shown.
  virtual bool IsBannerShowing(const std::string& unit) const = 0;
  /// True when the banner of `unit` has an ad to show (its last load succeeded).
  virtual bool IsBannerLoaded(const std::string& unit) const = 0;
  /// The value of a banner extra parameter ("" when not set).
  virtual std::string BannerExtraParameter(const std::string& unit,
                                           const std::string& key) const = 0;
};

}  // namespace rt
