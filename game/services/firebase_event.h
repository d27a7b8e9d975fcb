#pragma once
// The ad impression report: every paid impression of an ad service goes to the analytics
// service twice ("ad_impression" and "super_impression_ads", each with its own revenue
// multiplier) and to the attribution service once.

#include <cstddef>
#include <string>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace game {

class FirebaseEvent {
  RT_INSPECTABLE(FirebaseEvent)
 public:
  /// Name of the second impression event.
  static std::string nameSuperAdsimpression;
  /// Impressions held back at most while the remote configuration fetches; past that the oldest
  /// is dropped with an error line (a fetch that never ends must not grow memory forever).
  static constexpr size_t kMaxQueued = 500;

  /// Reports one paid impression. `adRev` is the revenue of the impression in USD (not per
  /// thousand); `adsPlacment` is not used. While the remote configuration is fetching, the
  /// report is queued (the revenue multipliers are not known yet) and sent by SendQueued when
  /// the fetch ends. Sends, in order: "ad_impression" with "ad_platform", "ad_unit_name",
  /// "ad_format", "value" = adRev × "value_impress_ads" (decimal), "currency" = "USD",
  /// "ad_source"; "super_impression_ads" with the same but "value" = adRev ×
  /// "value_super_impression_ads"; then the attribution record (platform, adRev, "USD").
  static void LogEventAdsImpresstion(const std::string& platform, const std::string& adsUnitName,
                                     const std::string& adsPlacment, const std::string& adFormat,
                                     double adRev, const std::string& adNetwork);
  /// Sends every queued impression (the remote configuration calls this when a fetch ends).
  static void SendQueued();
  /// Impressions waiting for the remote configuration.
  static int QueuedCount();
  /// Forgets the queue without sending (tests).
  static void ClearQueue();
};

}  // namespace game
