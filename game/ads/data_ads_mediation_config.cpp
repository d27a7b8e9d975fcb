/*
 * Turns the JSON text of the mediation settings into a DataAdsMediationConfig and exposes the same
 * records to the inspector. The Fields specialisations name the members the JSON reader fills, and
 * Parse runs the text through the reader and sorts the outcome into three results. The JSON lists
 * and the inspector lists are separate, so a new member has to be added to both.
 */
#include "game/ads/data_ads_mediation_config.h"

#include "engine/inspect/inspector.h"
#include "engine/json/document.h"

// The specialisations stand outside namespace game because they belong to rt::json, and above
// Parse because they must be declared before rt::json::Read is instantiated with these records.
template <>
struct rt::json::Fields<game::StructID> {
  static constexpr auto list =
      fields(RT_JSON_FIELD(game::StructID, id), RT_JSON_FIELD(game::StructID, value));
};

template <>
struct rt::json::Fields<game::DataAdmobAutoFloor> {
  static constexpr auto list = fields(RT_JSON_FIELD(game::DataAdmobAutoFloor, listManualID),
                                      RT_JSON_FIELD(game::DataAdmobAutoFloor, idHi),
                                      RT_JSON_FIELD(game::DataAdmobAutoFloor, idMe));
};

template <>
struct rt::json::Fields<game::DataAdsMediationConfig> {
  using C = game::DataAdsMediationConfig;
  static constexpr auto list = fields(
      RT_JSON_FIELD(C, typeMediation), RT_JSON_FIELD(C, typeOpenAds), RT_JSON_FIELD(C, maxSDKKey),
      RT_JSON_FIELD(C, idOpenAds), RT_JSON_FIELD(C, idFA), RT_JSON_FIELD(C, idRW),
      RT_JSON_FIELD(C, idBN), RT_JSON_FIELD(C, idBNAdmob), RT_JSON_FIELD(C, idOpenAdsAdmob),
      RT_JSON_FIELD(C, timeDelayLoad), RT_JSON_FIELD(C, timeDelayReload),
      RT_JSON_FIELD(C, valueAdd), RT_JSON_FIELD(C, dataAdmobAutoFloorFA),
      RT_JSON_FIELD(C, dataAdmobAutoFloorRW), RT_JSON_FIELD(C, dataAdmobAutoFloorBN),
      RT_JSON_FIELD(C, listManualIDFA), RT_JSON_FIELD(C, listManualIDRW),
      RT_JSON_FIELD(C, listManualIDBN), RT_JSON_FIELD(C, listIDAddValueFA),
      RT_JSON_FIELD(C, listIDAddValueRW), RT_JSON_FIELD(C, listIDAddValueBN),
      RT_JSON_FIELD(C, benchmarkFA), RT_JSON_FIELD(C, benchmarkRW));
};

namespace game {

RT_INSPECT(DataAdmobAutoFloor) {
  RT_FIELDS(i, listManualID, idHi, idMe);
  i.Field("ListManualID", &DataAdmobAutoFloor::listManualID)
      .Field("IdHi", &DataAdmobAutoFloor::idHi)
      .Field("IdMe", &DataAdmobAutoFloor::idMe);
}

RT_INSPECT(DataAdsMediationConfig) {
  RT_FIELDS(i, typeMediation, typeOpenAds, maxSDKKey, idOpenAds, idFA, idRW, idBN, idBNAdmob,
            idOpenAdsAdmob, timeDelayLoad, timeDelayReload, valueAdd, dataAdmobAutoFloorFA,
            dataAdmobAutoFloorRW, dataAdmobAutoFloorBN, listManualIDFA, listManualIDRW,
            listManualIDBN, listIDAddValueFA, listIDAddValueRW, listIDAddValueBN, benchmarkFA,
            benchmarkRW);
  using C = DataAdsMediationConfig;
  // Second names for the same members, matching the accessors in the header; the nested records,
  // lists and benchmarks have just their plain names.
  i.Field("TypeMediation", &C::typeMediation)
      .Field("TypeOpenAds", &C::typeOpenAds)
      .Field("MaxSDKKey", &C::maxSDKKey)
      .Field("IdOpenAds", &C::idOpenAds)
      .Field("IdFA", &C::idFA)
      .Field("IdRW", &C::idRW)
      .Field("IdBN", &C::idBN)
      .Field("IdBNAdmob", &C::idBNAdmob)
      .Field("IdOpenAdsAdmob", &C::idOpenAdsAdmob)
      .Field("TimeDelayLoad", &C::timeDelayLoad)
      .Field("TimeDelayReload", &C::timeDelayReload)
      .Field("ValueAdd", &C::valueAdd);
}

DataAdsMediationConfig::Parsed DataAdsMediationConfig::Parse(std::string_view text,
                                                             DataAdsMediationConfig& out,
                                                             std::string& error) {
  // Reset before anything can fail, so an early return leaves a new record and nothing of an
  // earlier parse survives. `text` must not point into `out` or `error`, as both are overwritten
  // before it is read.
  out = DataAdsMediationConfig{};
  error.clear();
  const rt::json::Result parsed = rt::json::Parse(text);
  switch (parsed.status) {
    case rt::json::Status::Empty:
      error = "empty";
      return Parsed::Nothing;
    case rt::json::Status::Null:
      error = "null";
      return Parsed::Nothing;
    case rt::json::Status::Invalid:
      error = parsed.error;
      return Parsed::Malformed;
    case rt::json::Status::Ok:
      break;
  }
  // Text such as [1] or 5 ends here: it is valid JSON, hence not Malformed, but it has no members
  // to read.
  if (!parsed.value.is_object()) {
    error = "not a JSON object";
    return Parsed::Nothing;
  }
  std::vector<std::string> errors;
  rt::json::Read(parsed.value, out, errors);
  // A member of the wrong type does not change the result from Ok. The messages are joined, so "a"
  // and "b" give "a; b", and a caller who cares has to look at `error` too.
  for (const std::string& e : errors) error += (error.empty() ? "" : "; ") + e;
  return Parsed::Ok;
}

}  // namespace game
