#pragma once
// The per-position ad table: whether a full-screen ad may follow each button, and how long
// after the last one. It arrives as the JSON text of the remote value "dataAdsConfig":
//   {"configBanner": {"isShow": true, "timeShow": 0},
//    "structAds": {"btnPlay": {"isShow": true, "timeShow": 30}, ...}}
// Member names of the records match without regard to letter case; the position names inside
// "structAds" are matched exactly (they are the AdsPos names).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace game {

/// One row of the table.
struct StructInfoAds {
  RT_INSPECTABLE(StructInfoAds)
 public:
  /// An ad may be shown at this position.
  bool isShow = false;
  /// Least seconds of game time since the last full-screen ad; 0 or less never holds one back.
  float timeShow = 0;

  bool IsShow() const { return isShow; }
  void IsShow(bool v) { isShow = v; }
  float TimeShow() const { return timeShow; }
  void TimeShow(float v) { timeShow = v; }
};

/// The table. A new table shows nothing: no banner and no position rows.
struct StructAdsConfig {
  RT_INSPECTABLE(StructAdsConfig)
 public:
  /// Only `isShow` is used: whether banners are shown at all.
  StructInfoAds configBanner;
  /// Rows by position name; a position without a row never shows an ad.
  std::map<std::string, StructInfoAds> structAds;

  const StructInfoAds& ConfigBanner() const { return configBanner; }
  void ConfigBanner(StructInfoAds v) { configBanner = v; }
  const std::map<std::string, StructInfoAds>& StructAds() const { return structAds; }
  void StructAds(std::map<std::string, StructInfoAds> v) { structAds = std::move(v); }

  /// Reads the table from JSON text. Empty, `null`, malformed or non-object text gives a new
  /// (empty) table with a log line for the last two. A row (or the banner row) with a member of
  /// the wrong type is switched off with an error line, since a half-read row could otherwise
  /// show ads with no cool-down. Never throws.
  static StructAdsConfig Parse(std::string_view text);
};

}  // namespace game
