/*
 * Reads the per-position ad table in two stages: the top level first, with both members kept as
 * raw JSON, then each row by itself. A broken row thus becomes one that shows nothing and leaves
 * its neighbours intact. Parse returns a usable table on every path, so callers have no error to
 * test for.
 */
#include "game/ads/struct_ads_config.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/json/document.h"

namespace game {
namespace {
// The top level, with both members kept as documents so each row can be judged on its own.
struct RawAdsTable {
  rt::json::Value configBanner;
  rt::json::Value structAds;
};
}  // namespace
}  // namespace game

template <>
struct rt::json::Fields<game::RawAdsTable> {
  static constexpr auto list = fields(RT_JSON_FIELD(game::RawAdsTable, configBanner),
                                      RT_JSON_FIELD(game::RawAdsTable, structAds));
};

template <>
struct rt::json::Fields<game::StructInfoAds> {
  static constexpr auto list = fields(RT_JSON_FIELD(game::StructInfoAds, isShow),
                                      RT_JSON_FIELD(game::StructInfoAds, timeShow));
};

namespace game {

RT_INSPECT(StructInfoAds) {
  RT_FIELDS(i, isShow, timeShow);
  i.Field("IsShow", &StructInfoAds::isShow).Field("TimeShow", &StructInfoAds::timeShow);
}

RT_INSPECT(StructAdsConfig) {
  RT_FIELDS(i, configBanner, structAds);
  i.Field("ConfigBanner", &StructAdsConfig::configBanner)
      .Field("StructAds", &StructAdsConfig::structAds);
}

namespace {

constexpr const char* kWhat = "ad table 'dataAdsConfig'";

// A row read whole or not at all.
StructInfoAds ReadRow(const rt::json::Value& value, const std::string& where) {
  StructInfoAds row;
  std::vector<std::string> errors;
  if (!rt::json::Read(value, row, errors)) {
    std::string joined;
    for (const auto& e : errors) joined += (joined.empty() ? "" : "; ") + e;
    rt::Log::Error(std::string(kWhat) + ": " + where + " is unreadable (" + joined +
                   "); no ads there");
    // The half-filled row is dropped. If isShow reads as true but timeShow is an object, returning
    // `row` would allow the ad with timeShow still 0, which means no wait at all.
    return {};
  }
  return row;
}

}  // namespace

StructAdsConfig StructAdsConfig::Parse(std::string_view text) {
  StructAdsConfig table;
  const rt::json::Result parsed = rt::json::Parse(text);
  if (parsed.status == rt::json::Status::Empty || parsed.status == rt::json::Status::Null) {
    return table;
  }
  if (!parsed.ok()) {
    rt::Log::Error(std::string(kWhat) + " is not JSON (" + parsed.error +
                   "); no full-screen ads and no banner this run");
    return table;
  }
  if (!parsed.value.is_object()) {
    rt::Log::Error(std::string(kWhat) +
                   " is not a JSON object; no full-screen ads and no "
                   "banner this run");
    return table;
  }
  RawAdsTable raw;
  std::vector<std::string> errors;
  // The result is not tested here because wrong kinds are caught below: ReadRow judges
  // configBanner, and is_object() judges structAds.
  rt::json::Read(parsed.value, raw, errors);
  // A null banner member is not an error: the default row stays, which shows no banner, and
  // nothing is logged.
  if (!raw.configBanner.is_null()) table.configBanner = ReadRow(raw.configBanner, "configBanner");
  const rt::json::Value& rows = raw.structAds;
  // The banner row is already stored, so a table without position rows still controls banners.
  if (rows.is_null()) return table;
  if (!rows.is_object()) {
    rt::Log::Error(std::string(kWhat) + ": structAds is not an object; no full-screen ads");
    return table;
  }
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    // An unreadable row is still entered, switched off, under its exact name. The second argument
    // labels it in the log, as in structAds["btnPlay"].
    table.structAds.emplace(it.key(), ReadRow(it.value(), "structAds[\"" + it.key() + "\"]"));
  }
  return table;
}

}  // namespace game
