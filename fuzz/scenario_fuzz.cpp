// libFuzzer target for scenario files: any text either parses into a scenario or is refused
// with a message saying why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/scenario/scenario_file.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<app::Scenario> s = app::ParseScenario(text, error);
  if (!s && error.empty()) std::abort();
  return 0;
}
