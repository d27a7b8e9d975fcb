// libFuzzer target for the bike and surface tuning (content/data/bike_tuning.json,
// surfaces.json): any text gives at least one bike and one surface to ride on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/bikes/bike_tuning.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (content::ParseBikeTunings(text).empty()) std::abort();
  if (content::ParseSurfaceTunings(text).empty()) std::abort();
  return 0;
}
