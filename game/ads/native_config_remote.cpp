/*
 * Turns the JSON text of the remote native-ad settings into a record and describes that record to
 * the inspector. Text that holds no object is refused before `out` is touched; past that point a
 * bad member costs only itself.
 */
#include "game/ads/native_config_remote.h"

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/json/document.h"

template <>
struct rt::json::Fields<game::NativeConfigRemote> {
  static constexpr auto list = fields(RT_JSON_FIELD(game::NativeConfigRemote, isEnable),
                                      RT_JSON_FIELD(game::NativeConfigRemote, timeDestroy),
                                      RT_JSON_FIELD(game::NativeConfigRemote, listId));
};

namespace game {

RT_INSPECT(NativeConfigRemote) {
  RT_FIELDS(i, isEnable, timeDestroy, listId);
  i.Field("IsEnable", &NativeConfigRemote::isEnable)
      .Field("TimeDestroy", &NativeConfigRemote::timeDestroy)
      .Field("ListId", &NativeConfigRemote::listId);
}

bool NativeConfigRemote::Parse(std::string_view text, NativeConfigRemote& out) {
  const rt::json::Result parsed = rt::json::Parse(text);
  // Kept apart from malformed text only for a plainer log line; the caller gets false either way.
  if (parsed.status == rt::json::Status::Empty || parsed.status == rt::json::Status::Null) {
    rt::Log::Error("native ad settings 'ads_config_native' are empty; no native ads");
    return false;
  }
  if (!parsed.ok() || !parsed.value.is_object()) {
    rt::Log::Error("native ad settings 'ads_config_native' are not a JSON object (" +
                   (parsed.ok() ? std::string("wrong type") : parsed.error) + "); no native ads");
    return false;
  }
  // Read into a fresh record, not into `out`, so a member that fails to read ends at its default
  // (isEnable false, for instance) instead of keeping whatever `out` held before.
  NativeConfigRemote read;
  std::vector<std::string> errors;
  if (!rt::json::Read(parsed.value, read, errors)) {
    std::string joined;
    for (const std::string& e : errors) joined += (joined.empty() ? "" : "; ") + e;
    rt::Log::Error("native ad settings 'ads_config_native': " + joined +
                   "; those members keep their defaults");
  }
  out = std::move(read);
  return true;
}

}  // namespace game
