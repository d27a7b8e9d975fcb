/*
 * Turns an inventory document and optional scenario overrides into the behaviour of each simulated
 * ad load and show. AdSimulation owns one AdSimState and hands it to both simulators, so they
 * share one random sequence, one set of counters and one full-screen slot. Loading parses JSON
 * into a table per side. EntryFor later layers the built-in values, the kind's entry, the unit's
 * members and the scenario, each over the one before. This happens at query time, so a new
 * inventory or scenario takes effect from the next query.
 */
#include "engine/services/ad_simulation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/json/document.h"
#include "engine/services/ad_sim_state.h"

namespace rt {

namespace services_detail {

// One SplitMix64 step: the state moves on by a fixed odd increment and only the copy in z is
// mixed. The result therefore depends on nothing but the seed and the number of earlier draws.
double SimRandom::Next01() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and not 1. That is
  // why fill 1 passes every `u < fill` test while fill 0 passes none.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Sets just what differs by side or kind; the rest comes from the default member values of
// AdInventoryEntry. A banner thus pays 0.0002 where the other kinds keep 0.001.
AdInventoryEntry BuiltInEntry(bool mediationSide, AdFormat format) {
  AdInventoryEntry e;
  if (mediationSide) {
    e.network = "AppLovin";
    e.errorCode = static_cast<int>(MediationErrorCode::NoFill);
    e.errorMessage = "No Fill";
  } else {
    e.network = "AdMob";
    e.errorCode = 3;
    e.errorMessage = "No fill.";
  }
  if (format == AdFormat::Banner) e.revenue = 0.0002;
  return e;
}

namespace {

// Returns true only when the member is present and usable. Otherwise `out` is left alone, so the
// value of the layer below survives. Finite values out of range are clamped without an error: a
// fill of 1.5 becomes 1.
bool ReadNumber(const json::Value& o, const char* name, double& out, double lo, double hi,
                const std::string& where, std::vector<std::string>& errors) {
  auto it = o.find(name);
  if (it == o.end()) return false;
  // The finite test has to come before the clamp, because NaN compares false with both bounds and
  // would pass through std::clamp unchanged.
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    errors.push_back(where + "." + name + ": expected a number");
    return false;
  }
  out = std::clamp(it->get<double>(), lo, hi);
  return true;
}

void ReadText(const json::Value& o, const char* name, std::string& out, const std::string& where,
              std::vector<std::string>& errors) {
  auto it = o.find(name);
  if (it == o.end()) return;
  if (!it->is_string()) {
    errors.push_back(where + "." + name + ": expected a text");
    return;
  }
  out = it->get<std::string>();
}

void ReadBool(const json::Value& o, const char* name, bool& out, const std::string& where,
              std::vector<std::string>& errors) {
  auto it = o.find(name);
  if (it == o.end()) return;
  if (!it->is_boolean()) {
    errors.push_back(where + "." + name + ": expected true or false");
    return;
  }
  out = it->get<bool>();
}

// The match is exact and case-sensitive; ReadSide reports any other name as an error and skips it.
std::optional<AdFormat> KindNamed(const std::string& name) {
  if (name == "interstitial") return AdFormat::Interstitial;
  if (name == "rewarded") return AdFormat::Rewarded;
  if (name == "app_open") return AdFormat::AppOpen;
  if (name == "banner") return AdFormat::Banner;
  if (name == "native") return AdFormat::Native;
  return std::nullopt;
}

// Problems are handled member by member: a bad kind or unit adds an error and its neighbours are
// still read. `where` carries the path so far, giving messages such as "mediation.kinds.video: not
// an ad kind".
void ReadSide(const json::Value& side, bool mediationSide, InventorySide& out,
              const std::string& where, std::vector<std::string>& errors) {
  if (!side.is_object()) {
    errors.push_back(where + ": expected an object");
    return;
  }
  if (auto kinds = side.find("kinds"); kinds != side.end()) {
    if (!kinds->is_object()) {
      errors.push_back(where + ".kinds: expected an object");
    } else {
      for (auto it = kinds->begin(); it != kinds->end(); ++it) {
        auto kind = KindNamed(it.key());
        if (!kind) {
          errors.push_back(where + ".kinds." + it.key() + ": not an ad kind");
          continue;
        }
        // Starting from the built-in entry gives members the document omits their defaults. If the
        // value is not an object, ApplyEntry reports it and the plain built-in entry is stored.
        AdInventoryEntry e = BuiltInEntry(mediationSide, *kind);
        ApplyEntry(it.value(), e, where + ".kinds." + it.key(), errors);
        out.kinds[*kind] = e;
      }
    }
  }
  if (auto units = side.find("units"); units != side.end()) {
    if (!units->is_object()) {
      errors.push_back(where + ".units: expected an object");
    } else {
      for (auto it = units->begin(); it != units->end(); ++it) {
        if (!it.value().is_object()) {
          errors.push_back(where + ".units." + it.key() + ": expected an object");
          continue;
        }
        // Kept as raw JSON because a unit does not say its kind. The format is known only when a
        // load asks for it, and EntryFor then merges these members over that kind's entry.
        out.units[it.key()] = it.value();
      }
    }
  }
}

}  // namespace

// Members are read independently and an absent one leaves `e` as it was, which is what makes
// layering work: applying {"fill": 0.5} changes the fill and nothing else.
void ApplyEntry(const json::Value& o, AdInventoryEntry& e, const std::string& where,
                std::vector<std::string>& errors) {
  if (!o.is_object()) {
    errors.push_back(where + ": expected an object");
    return;
  }
  ReadNumber(o, "fill", e.fill, 0, 1, where, errors);
  ReadNumber(o, "latency", e.latency, 0, 3600, where, errors);
  ReadNumber(o, "revenue", e.revenue, 0, 1e6, where, errors);
  ReadNumber(o, "floor", e.floor, 0, 1e9, where, errors);
  ReadNumber(o, "display_fail", e.displayFail, 0, 1, where, errors);
  // Goes through a double because ReadNumber writes doubles. The limits of 1e9 either way fit a
  // 32-bit int, so the cast below is well defined; it drops the fraction, turning 3.7 into 3.
  double code = e.errorCode;
  if (ReadNumber(o, "error_code", code, -1e9, 1e9, where, errors))
    e.errorCode = static_cast<int>(code);
  ReadText(o, "network", e.network, where, errors);
  ReadText(o, "error_message", e.errorMessage, where, errors);
  ReadText(o, "headline", e.headline, where, errors);
  ReadText(o, "body", e.body, where, errors);
  ReadText(o, "call_to_action", e.callToAction, where, errors);
  ReadBool(o, "ad_choices", e.hasAdChoicesLogo, where, errors);
  ReadBool(o, "image", e.hasImage, where, errors);
}

// Builds a fresh copy, so callers can change the result without touching the inventory. Example: a
// kind with fill 0.8 and latency 0.5 and a unit giving only fill 0.2 yield 0.2 and 0.5; a scenario
// with fill true then makes the fill 1.0.
AdInventoryEntry AdSimState::EntryFor(bool mediationSide, AdFormat format,
                                      const std::string& unit) const {
  const InventorySide& side = mediationSide ? mediation : network;
  auto k = side.kinds.find(format);
  AdInventoryEntry e = k != side.kinds.end() ? k->second : BuiltInEntry(mediationSide, format);
  if (auto u = side.units.find(unit); u != side.units.end()) {
    std::vector<std::string> ignored;  // reported when the inventory was loaded
    ApplyEntry(u->second, e, "", ignored);
  }
  // Applied last so that the scenario wins over unit entries too. Only members that are set
  // override. Negative numbers are raised to 0 here because SetScenario stores its argument
  // unchecked.
  if (scenario) {
    if (scenario->fill) e.fill = *scenario->fill ? 1.0 : 0.0;
    if (scenario->latencySeconds) e.latency = std::max(0.0, *scenario->latencySeconds);
    if (scenario->revenue) e.revenue = std::max(0.0, *scenario->revenue);
  }
  return e;
}

// Draws even when the fill is 0 or 1 and the outcome is certain. Skipping the draw would shift the
// shared sequence, so forcing fills in a scenario would change later, unrelated decisions.
bool AdSimState::DrawFill(const AdInventoryEntry& entry) {
  const double u = random.Next01();
  return u < entry.fill;
}

// Uses the same sequence as DrawFill, so the order in which loads and shows draw is part of what a
// seed reproduces. A displayFail of 0 can't fail a show.
bool AdSimState::DrawDisplayFail(const AdInventoryEntry& entry) {
  const double u = random.Next01();
  return u < entry.displayFail;
}

double AdSimState::PaidValue(const AdInventoryEntry& entry) const {
  // A scenario's revenue is what every impression pays; otherwise a network unit pays at least
  // its floor.
  if (scenario && scenario->revenue) return entry.revenue;
  // The floor is per thousand impressions and the revenue per single one, hence the division: a
  // floor of 5 is worth 0.005 and beats a revenue of 0.001.
  return std::max(entry.revenue, entry.floor / 1000.0);
}

// closeAfterSeconds is a plain number, not an optional, so any scenario replaces the inventory's
// value. With close_after 5 in the inventory, a scenario that sets only the fill gives 1.
double AdSimState::CloseAfter() const {
  return scenario ? std::max(0.0, scenario->closeAfterSeconds) : closeAfter;
}

// The scenario decides only if it exists and its reward member is set; an unset member falls back
// to the inventory's value.
bool AdSimState::RewardGranted() const {
  return scenario && scenario->reward ? *scenario->reward : reward;
}

}  // namespace services_detail

using services_detail::AdSimState;

// Members are destroyed in reverse order, so both simulators go before this reference to the state
// is released.
struct AdSimulation::Impl {
  std::shared_ptr<AdSimState> state;
  std::unique_ptr<AdNetworkService> network;
  std::unique_ptr<AdMediationService> mediation;
};

// The order matters: the state must exist and be seeded before the simulators are made. They
// receive it as a weak pointer, so the reference held in Impl is what keeps it alive.
AdSimulation::AdSimulation(ServiceClock& clock, uint64_t seed) : impl_(std::make_shared<Impl>()) {
  impl_->state = std::make_shared<AdSimState>(clock);
  impl_->state->random.Seed(seed);
  impl_->network = services_detail::MakeSimulatedNetwork(impl_->state);
  impl_->mediation = services_detail::MakeSimulatedMediation(impl_->state);
}

AdSimulation::~AdSimulation() = default;

// Reads the whole file in binary mode, so the parser sees the bytes unchanged. An unreadable file
// returns before any state is touched.
bool AdSimulation::LoadInventory(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("ad inventory " + file.string() + " cannot be read; using built-in values");
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return LoadInventoryText(s.str());
}

// Returns true once the text parses as an object, even if single members were rejected and logged.
// Kind and unit tables are replaced as a whole, so entries from an earlier document do not linger;
// single settings such as close_after or country_code keep their value when the new document omits
// them.
bool AdSimulation::LoadInventoryText(const std::string& text) {
  json::Result r = json::Parse(text);
  if (!r.ok() || !r.value.is_object()) {
    Log::Error("ad inventory is not a JSON object" + (r.error.empty() ? "" : " (" + r.error + ")") +
               "; using built-in values");
    return false;
  }
  AdSimState& s = *impl_->state;
  std::vector<std::string> errors;
  services_detail::InventorySide mediation;
  services_detail::InventorySide network;
  const json::Value& doc = r.value;
  double closeAfter = 1;
  if (services_detail::ReadNumber(doc, "close_after", closeAfter, 0, 3600, "inventory", errors))
    s.closeAfter = closeAfter;
  if (auto it = doc.find("reward"); it != doc.end()) {
    if (it->is_boolean()) {
      s.reward = it->get<bool>();
    } else {
      errors.push_back("reward: expected true or false");
    }
  }
  if (auto it = doc.find("mediation"); it != doc.end()) {
    services_detail::ReadSide(*it, true, mediation, "mediation", errors);
    // ReadSide has already reported a side that is not an object, so this test just avoids looking
    // up members in it.
    if (it->is_object()) {
      if (auto ok = it->find("start_success"); ok != it->end() && ok->is_boolean()) {
        s.mediationStartSuccess = ok->get<bool>();
      }
      if (auto g = it->find("consent_geography"); g != it->end() && g->is_string()) {
        const std::string v = g->get<std::string>();
        // Text other than the two known names selects Unknown, whereas an absent member leaves the
        // current geography in place.
        s.consentGeography = v == "gdpr"    ? ConsentGeography::Gdpr
                             : v == "other" ? ConsentGeography::Other
                                            : ConsentGeography::Unknown;
      }
      if (auto c = it->find("country_code"); c != it->end() && c->is_string()) {
        s.countryCode = c->get<std::string>();
      }
    }
  }
  if (auto it = doc.find("network"); it != doc.end()) {
    services_detail::ReadSide(*it, false, network, "network", errors);
  }
  s.mediation = std::move(mediation);
  s.network = std::move(network);
  for (const std::string& e : errors) Log::Error("ad inventory: " + e);
  return true;
}

// Replaces any earlier scenario completely; members unset in the new one fall back to the
// inventory, not to the previous scenario.
void AdSimulation::SetScenario(const AdsScenario& scenario) {
  impl_->state->scenario = scenario;
}

// Restarts the sequence: the next draw is the first one of `seed`, however many were made before.
// Inventory, scenario and counters are kept.
void AdSimulation::Reseed(uint64_t seed) {
  impl_->state->random.Seed(seed);
}

AdInventoryEntry AdSimulation::EntryFor(bool mediation, AdFormat format,
                                        const std::string& unit) const {
  return impl_->state->EntryFor(mediation, format, unit);
}

double AdSimulation::closeAfterSeconds() const {
  return impl_->state->CloseAfter();
}

bool AdSimulation::rewardGranted() const {
  return impl_->state->RewardGranted();
}

AdNetworkService& AdSimulation::network() {
  return *impl_->network;
}

AdMediationService& AdSimulation::mediation() {
  return *impl_->mediation;
}

AdScreen& AdSimulation::screen() {
  return impl_->state->screen;
}

int AdSimulation::loadsRequested() const {
  return impl_->state->loadsRequested;
}

int AdSimulation::loadsFilled() const {
  return impl_->state->loadsFilled;
}

// Checks each member separately and joins the complaints with "; ". For {"fill": 1, "latency": 2}
// it returns the fill error and still stores the latency. Absent members leave `out` as the caller
// passed it. Negative numbers are refused here, not clamped as in the inventory.
std::string ParseAdsScenario(const inspect::Json& ads, AdsScenario& out) {
  if (!ads.is_object()) return "\"ads\" must be an object";
  std::string errors;
  auto add = [&errors](const std::string& e) { errors += (errors.empty() ? "" : "; ") + e; };
  // Takes a callback instead of a target because the destinations differ in type: two are
  // optionals and closeAfterSeconds is a plain double.
  auto number = [&](const char* name, auto apply) {
    auto it = ads.find(name);
    if (it == ads.end()) return;
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0) {
      apply(it->get<double>());
    } else {
      add(std::string("\"") + name + "\" must be a number >= 0");
    }
  };
  auto flag = [&](const char* name, std::optional<bool>& target) {
    auto it = ads.find(name);
    if (it == ads.end()) return;
    if (it->is_boolean()) {
      target = it->get<bool>();
    } else {
      add(std::string("\"") + name + "\" must be true or false");
    }
  };
  flag("fill", out.fill);
  flag("reward", out.reward);
  number("latency", [&](double v) { out.latencySeconds = v; });
  number("revenue", [&](double v) { out.revenue = v; });
  number("close_after", [&](double v) { out.closeAfterSeconds = v; });
  return errors;
}

RT_INSPECT(AdInventoryEntry) {
  RT_FIELDS(i, fill, latency, revenue, floor, network, errorCode, errorMessage, displayFail,
            headline, body, callToAction, hasAdChoicesLogo, hasImage);
}

RT_INSPECT(AdSimulation) {
  RT_OPS(i, closeAfterSeconds, rewardGranted, loadsRequested, loadsFilled, Reseed);
}

}  // namespace rt
