// libFuzzer target for the ads records read from remote values: the per-position ad table
// ("dataAdsConfig"), the mediation settings ("my_mediation") and the native-ad settings
// ("ads_config_native"). Beyond "no crash, no sanitizer report" it checks what the ads rely on:
// a table row is either usable or switched off, a parse that is not Ok leaves a new record,
// and a text that is not an object never counts as settings.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/document.h"
#include "game/ads/data_ads_mediation_config.h"
#include "game/ads/native_config_remote.h"
#include "game/ads/struct_ads_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rt::json::Result parsed = rt::json::Parse(text);
  const bool object = parsed.ok() && parsed.value.is_object();

  const game::StructAdsConfig table = game::StructAdsConfig::Parse(text);
  if (!object && (!table.structAds.empty() || table.configBanner.isShow)) std::abort();
  for (const auto& [name, row] : table.structAds) {
    if (!std::isfinite(row.timeShow)) std::abort();
  }

  game::DataAdsMediationConfig settings;
  std::string error;
  const auto how = game::DataAdsMediationConfig::Parse(text, settings, error);
  if ((how == game::DataAdsMediationConfig::Parsed::Ok) != object) std::abort();
  if (how != game::DataAdsMediationConfig::Parsed::Ok) {
    if (error.empty() || settings.typeMediation != 0 || !settings.maxSDKKey.empty()) std::abort();
  }
  if (!std::isfinite(settings.valueAdd) || !std::isfinite(settings.timeDelayLoad)) std::abort();
  game::StructID::Sort(settings.listIDAddValueFA);
  for (std::size_t i = 1; i < settings.listIDAddValueFA.size(); ++i) {
    if (settings.listIDAddValueFA[i].value < settings.listIDAddValueFA[i - 1].value) std::abort();
  }

  game::NativeConfigRemote native;
  if (game::NativeConfigRemote::Parse(text, native) != object) std::abort();
  return 0;
}
