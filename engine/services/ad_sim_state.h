#pragma once
// Internal to the ad simulators: the state both simulators share (inventory, scenario, random
// source, clock, full-screen slot). Simulator objects and posted work hold it weakly, so ads the
// game still holds after the services shut down simply stop reporting.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/json/document.h"
#include "engine/services/ad_simulation.h"

namespace rt::services_detail {

/// One side's inventory: entries per kind and per unit (unit members override the kind's).
struct InventorySide {
  std::map<AdFormat, AdInventoryEntry> kinds;
  std::map<std::string, json::Value> units;
};

/// The seeded random source of the simulators (SplitMix64: small, fast, same on every build).
class SimRandom {
 public:
  explicit SimRandom(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) { state_ = seed ^ 0x6ad5eed5u; }
  /// Uniform in [0, 1).
  double Next01();

 private:
  uint64_t state_ = 0;
};

struct AdSimState {
  explicit AdSimState(ServiceClock& c) : clock(&c), screen(c) {}

  ServiceClock* clock;
  AdScreen screen;
  SimRandom random;
  InventorySide mediation;
  InventorySide network;
  bool mediationStartSuccess = true;
  ConsentGeography consentGeography = ConsentGeography::Other;
  std::string countryCode = "US";
  double closeAfter = 1;
  bool reward = true;
  std::optional<AdsScenario> scenario;
  int loadsRequested = 0;
  int loadsFilled = 0;

  AdInventoryEntry EntryFor(bool mediationSide, AdFormat format, const std::string& unit) const;
  /// Draws whether a load of `entry` fills (one draw per load, whatever the scenario says).
  bool DrawFill(const AdInventoryEntry& entry);
  /// Draws whether an accepted show fails to display.
  bool DrawDisplayFail(const AdInventoryEntry& entry);
  /// The paid value of one impression in USD.
  double PaidValue(const AdInventoryEntry& entry) const;
  double CloseAfter() const;
  bool RewardGranted() const;
};

/// The built-in entry of a kind on one side (before any inventory).
AdInventoryEntry BuiltInEntry(bool mediationSide, AdFormat format);
/// Applies the members of an inventory entry object over `entry`; unknown members are ignored,
/// members of the wrong type are reported in `errors`.
void ApplyEntry(const json::Value& object, AdInventoryEntry& entry, const std::string& where,
                std::vector<std::string>& errors);

std::unique_ptr<AdNetworkService> MakeSimulatedNetwork(std::weak_ptr<AdSimState> state);
std::unique_ptr<AdMediationService> MakeSimulatedMediation(std::weak_ptr<AdSimState> state);

}  // namespace rt::services_detail
