// libFuzzer target for the ad simulators' inventory (content/data/ad_inventory.json): any text
// either loads or is refused with the built-in inventory kept, and every unit then still
// answers with a fill rate between 0 and 1 and a finite, non-negative revenue and latency.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/services/ad_simulation.h"
#include "engine/services/service_clock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rt::ServiceClock clock;
  rt::AdSimulation sim(clock, 1);
  sim.LoadInventoryText(text);
  for (bool mediation : {false, true}) {
    for (rt::AdFormat format : {rt::AdFormat::Interstitial, rt::AdFormat::Rewarded}) {
      const rt::AdInventoryEntry e = sim.EntryFor(mediation, format, "unit");
      if (!(e.fill >= 0 && e.fill <= 1) || !(e.displayFail >= 0 && e.displayFail <= 1))
        std::abort();
      if (!std::isfinite(e.revenue) || !std::isfinite(e.latency) || e.latency < 0) std::abort();
    }
  }
  return 0;
}
