// libFuzzer target for the city's tuning (content/data/city.json) as the city reads it: any
// text either reads or leaves the built-in city, and the sanitised settings stay in range.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/city/city_settings.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  content::CitySettings s;
  std::string error;
  if (!rt::json::ReadText(text, s, error)) s = content::CitySettings{};
  s.Sanitise();
  if (!(s.maxLeg >= s.minLeg) || s.buildingColors.empty()) std::abort();
  return 0;
}
