#pragma once
// The embedded ad network and ad mediation service: simulators driven by an inventory document
// (content/data/ad_inventory.json) and a scenario's "ads" member, deciding fill with a random
// source of their own (seeded per run, so a run repeats exactly with the same seed; the game's
// rt::Random is never touched).
//
// Inventory document:
//   {
//     "close_after": 1.0,                 // real seconds a shown full-screen ad plays
//     "reward": true,                     // rewarded ads grant their reward when played out
//     "mediation": {
//       "start_success": true, "consent_geography": "other", "country_code": "US",
//       "kinds": { "interstitial": ENTRY, "rewarded": ENTRY, "app_open": ENTRY, "banner": ENTRY },
//       "units": { "UNIT ID": ENTRY, ... }
//     },
//     "network": { "kinds": { ..., "native": ENTRY }, "units": { ... } }
//   }
//   ENTRY = { "fill": 0..1, "latency": seconds, "revenue": per impression (USD),
//             "floor": per thousand (network units; the paid value is max(revenue, floor/1000)),
//             "network": "served-by name", "error_code": int, "error_message": text,
//             "display_fail": 0..1,
//             native only: "headline", "body", "call_to_action", "ad_choices": bool, "image": bool
//             }
// A unit's entry is its "units" entry with the missing members taken from the entry of its
// kind, so any non-empty unit id is served by its kind. Built-in values of a kind the document
// does not give: fill 1, latency 0.2, revenue 0.001 (banners 0.0002), floor 0, display_fail 0,
// error 204 "No Fill" (mediation) or 3 "No fill." (network). Numbers are clamped to their
// ranges; members of the wrong type are logged and skipped. A document that is not a JSON
// object logs an error and leaves the inventory as it was.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "engine/inspect/json_value.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_network.h"
#include "engine/services/ad_screen.h"

namespace rt {

class ServiceClock;

/// How one ad unit (or every unit of a kind) behaves.
struct AdInventoryEntry {
  RT_INSPECTABLE(AdInventoryEntry)
 public:
  /// Chance that a load fills, 0..1 (clamped).
  double fill = 1;
  /// Real seconds a load takes (>= 0).
  double latency = 0.2;
  /// Revenue of one impression in USD.
  double revenue = 0.001;
  /// Network units: price floor per thousand impressions.
  double floor = 0;
  /// Who served the ad (mediation "networkName").
  std::string network = "Simulated";
  /// Error given when a load does not fill (network code, or a MediationErrorCode value).
  int errorCode = 3;
  std::string errorMessage = "No fill.";
  /// Chance that an accepted show fails to display, 0..1.
  double displayFail = 0;
  /// Native ads: the texts ("" gives an ad without that part) and whether the ad has an
  /// ad-choices logo and an image.
  std::string headline = "Hungry? Order now";
  std::string body = "Hot food delivered to your door.";
  std::string callToAction = "Install";
  bool hasAdChoicesLogo = true;
  bool hasImage = true;
};

/// A scenario's "ads" member; unset members keep the inventory's values.
struct AdsScenario {
  /// true: every load fills; false: every load fails.
  std::optional<bool> fill;
  /// Real seconds per load.
  std::optional<double> latencySeconds;
  /// Revenue per impression in USD: what every load reports and every impression pays, on both
  /// services (network floors are not applied on top).
  std::optional<double> revenue;
  /// Real seconds a shown full-screen ad plays before closing itself (scenario default 1).
  double closeAfterSeconds = 1;
  /// true: rewarded ads end with the reward earned; false: without.
  std::optional<bool> reward;
};

/// Reads a scenario's "ads" member into `out`; "" when good, else an error text naming the bad
/// member (the good members are kept).
std::string ParseAdsScenario(const inspect::Json& ads, AdsScenario& out);

/// Both simulators with their shared inventory, random source, clock and full-screen slot.
class AdSimulation {
  RT_INSPECTABLE(AdSimulation)
 public:
  /// `clock` must outlive the simulation; `seed` drives every fill and display decision.
  AdSimulation(ServiceClock& clock, uint64_t seed);
  ~AdSimulation();
  AdSimulation(const AdSimulation&) = delete;
  AdSimulation& operator=(const AdSimulation&) = delete;

  /// Loads the inventory from a file; false (with an error line) when it is missing or
  /// malformed, and the built-in values stay.
  bool LoadInventory(const std::filesystem::path& file);
  /// Loads the inventory from text (same rules).
  bool LoadInventoryText(const std::string& text);
  /// Applies a scenario's overrides for the rest of the run.
  void SetScenario(const AdsScenario& scenario);
  /// Reseeds the random source (the same seed repeats the same decisions).
  void Reseed(uint64_t seed);

  /// The behaviour a load of `unit` of `format` would get now (scenario applied).
  AdInventoryEntry EntryFor(bool mediation, AdFormat format, const std::string& unit) const;
  /// Real seconds a shown full-screen ad plays.
  double closeAfterSeconds() const;
  /// Whether a played-out rewarded ad grants its reward.
  bool rewardGranted() const;

  AdNetworkService& network();
  AdMediationService& mediation();
  AdScreen& screen();
  /// Loads requested so far by either simulator, and how many of them filled.
  int loadsRequested() const;
  int loadsFilled() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace rt
