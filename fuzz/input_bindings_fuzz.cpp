// libFuzzer target for the input bindings (content/data/input_bindings.json): any text gives
// usable bindings (the built-in ones for what it gets wrong), with every required axis there.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input_bindings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rt::InputBindings b = rt::ParseInputBindings(text, "fuzz");
  for (const char* axis : {"Horizontal", "Vertical"}) {
    bool found = false;
    for (const auto& a : b.axes) found = found || a.name == axis;
    if (!found) std::abort();
  }
  return 0;
}
