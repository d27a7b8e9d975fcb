/*
 * Gives the ad enums and errors their text form for logs and reports, and exposes the shared ad
 * structs to the inspector. Both name lookups have no default case and end in a fallback return,
 * which covers values outside the enumerators.
 */
#include "engine/services/ad_types.h"
#include "engine/inspect/inspector.h"

namespace rt {

// Returns string literals, so the pointer stays valid and must not be freed. These names differ
// from the kind names in the inventory, where the same format is "interstitial" and not "INTER".
const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::AppOpen:
      return "APPOPEN";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::Native:
      return "NATIVE";
  }
  return "UNKNOWN";
}

// Code 3 with the message "No fill." gives "Code: 3, Message: No fill."
std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message;
}

std::string MediationError::CodeName() const {
  switch (code) {
    case MediationErrorCode::Unspecified:
      return "Unspecified";
    case MediationErrorCode::NoFill:
      return "NoFill";
    case MediationErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case MediationErrorCode::NetworkError:
      return "NetworkError";
    case MediationErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case MediationErrorCode::NoNetwork:
      return "NoNetwork";
    case MediationErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case MediationErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
    case MediationErrorCode::InvalidAdUnitId:
      return "InvalidAdUnitId";
    case MediationErrorCode::DisplayFailed:
      return "DisplayFailed";
  }
  // Reached when the code was cast from a number without an enumerator: 204 yields "NoFill", but
  // 12 ends here.
  return "Unspecified";
}

RT_INSPECT(AdError) {
  RT_FIELDS(i, code, message);
  RT_OPS(i, ToString);
}

RT_INSPECT(AdValue) {
  RT_FIELDS(i, valueMicros, currencyCode);
}

RT_INSPECT(AdReward) {
  RT_FIELDS(i, type, amount);
}

RT_INSPECT(MediationError) {
  RT_FIELDS(i, code, message);
  RT_OPS(i, CodeName);
}

RT_INSPECT(MediationAdInfo) {
  RT_FIELDS(i, adUnitIdentifier, adFormat, networkName, placement, revenue);
}

}  // namespace rt
