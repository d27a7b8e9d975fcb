#pragma once
// Words shared by the ad network and the ad mediation service: ad formats, requests, errors,
// rewards and paid values.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace rt {

/// The kinds of ad both services serve.
enum class AdFormat {
  Interstitial = 0,  ///< full-screen, closed by the player
  Rewarded = 1,      ///< full-screen, grants a reward when watched to the end
  AppOpen = 2,       ///< full-screen, shown on start or resume
  Banner = 3,        ///< a strip at the screen's edge
  Native = 4,        ///< parts (headline, body, images) laid out by the game
};

/// Name of a format as the services report it: "INTER", "REWARDED", "APPOPEN", "BANNER",
/// "NATIVE".
const char* AdFormatName(AdFormat format);

/// Where a banner sits on the screen.
enum class BannerPosition {
  BottomCenter = 0,
  TopCenter = 1,
};

/// Banner sizes the network offers.
enum class BannerSize {
  Standard = 0,  ///< 320 x 50 units
};

/// A load request: the plain request has no extras. Extras are passed on as they are (the
/// simulators record them; a banner honours "collapsible" = "bottom").
struct AdRequest {
  std::map<std::string, std::string> extras;
};

/// An ad network error: a numeric code, a message, and the text the game logs.
struct AdError {
  RT_INSPECTABLE(AdError)
 public:
  int code = 0;
  std::string message;
  /// "Code: <code>, Message: <message>" — what the network's completions print as "the error".
  std::string ToString() const;
};

/// A paid impression of the ad network: the value in micro-units of `currency` (1,000,000 micros
/// is one unit) and the currency code.
struct AdValue {
  RT_INSPECTABLE(AdValue)
 public:
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

/// The reward of a rewarded ad.
struct AdReward {
  RT_INSPECTABLE(AdReward)
 public:
  std::string type = "coins";
  double amount = 1;
};

/// Error codes of the mediation service; CodeName gives the name the game logs.
enum class MediationErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  InvalidAdUnitId = -5603,
  DisplayFailed = -4205,
};

/// A mediation error: its code, the code's name ("NoFill"...) and a message.
struct MediationError {
  RT_INSPECTABLE(MediationError)
 public:
  MediationErrorCode code = MediationErrorCode::Unspecified;
  std::string message;
  /// The code's name, e.g. "NoFill", "NetworkTimeout"; "Unspecified" for unknown codes.
  std::string CodeName() const;
};

/// What the mediation service tells about an ad it loaded, showed or was paid for.
struct MediationAdInfo {
  RT_INSPECTABLE(MediationAdInfo)
 public:
  std::string adUnitIdentifier;
  /// AdFormatName of the ad's format.
  std::string adFormat;
  /// Name of the network that served the ad (from the inventory, e.g. "AppLovin").
  std::string networkName;
  std::string placement;
  /// Revenue of one impression of this ad in USD (not per thousand).
  double revenue = 0;
};

}  // namespace rt
