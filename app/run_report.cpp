#include "app/run_report.h"

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer's runtime exports this; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/inspect/json_value.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "game/daycycle/city_controller.h"
#include "game/economy/money.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/bike_crash.h"
#include "game/vehicle/current_bike.h"

namespace app {
namespace {

// A jump of the bike further than this in one frame is a new bike or a teleport, not a ride.
constexpr float kLongestFrameRide = 5.f;

// Rounds to `decimals` places so the report prints 53.8, not 53.800000000000004.
double Round(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

}  // namespace

void RunReport::StartDay(int day) {
  if (DayTally* last = Today()) {
    last->rssMb = ResidentMegabytes();
    last->heapMb = LiveHeapMegabytes();
  }
  DayTally t;
  t.day = day;
  days_.push_back(std::move(t));
}

void RunReport::FindBodies(bool all) {
  if (all) {
    bodies_.clear();
    lastBodyScanId_ = 0;
  }
  for (const auto& o : rt::ObjectsCreatedAfter(lastBodyScanId_)) {
    if (!o) continue;
    lastBodyScanId_ = std::max(lastBodyScanId_, o->id());
    if (o->Get<rt::Rigidbody>() || o->Get<rt::CharacterController>()) bodies_.emplace_back(o.get());
  }
}

void RunReport::CheckPlaces() {
  // A body added to an object that was already there shows up at the next whole look.
  if (checksToWholeLook_-- <= 0) {
    checksToWholeLook_ = kChecksPerWholeLook;
    FindBodies(true);
  } else if (rt::ObjectListVersion() != bodiesVersion_) {
    FindBodies(false);
  }
  bodiesVersion_ = rt::ObjectListVersion();
  std::erase_if(bodies_, [](const rt::Ref<rt::SceneObject>& ref) { return !ref; });
  for (const rt::Ref<rt::SceneObject>& ref : bodies_) {
    const rt::SceneObject& o = *ref;
    if (o.destroyRequested() || !o.IsActive()) continue;
    const rt::Vector3 p = o.transform().position();
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    if (finite && p.y >= kBelowStreet) continue;
    ++(finite ? faults_.belowStreet : faults_.nonFinite);
    if (faults_.first.empty()) {
      faults_.first = o.name();
      rt::Log::Error("run report: '" + o.name() + "' is " +
                     (finite ? "below the street" : "at a position that is not a number"));
    }
  }
}

void RunReport::Sample(double frameSeconds) {
  frames_.Add(frameSeconds * 1000.0);
  if (--framesToPlaceCheck_ <= 0) {
    framesToPlaceCheck_ = kPlaceCheckFrames;
    CheckPlaces();
  }
  DayTally* today = Today();
  if (!today) return;
  const game::OrderManager* orders = game::OrderManager::Instance;
  if (orders) {
    const bool pickupLeg = orders->currentPickupSpot && orders->currentPickupSpot->IsActive();
    // An offer ends either accepted (the countdown stops and the restaurant shows) or declined
    // or timed out (no restaurant; the next offer's wait clears both flags together).
    if (wasOffering_ && !orders->isCountDownOrder && orders->accept &&
        (orders->oneStarOrderStarted || pickupLeg)) {
      ++today->accepted;
      inOrder_ = true;
    }
    if (!wasOffering_ && orders->isCountDownOrder) ++today->offered;
    wasOffering_ = orders->isCountDownOrder;

    if (lastDone_ >= 0 && orders->countDone > lastDone_) {
      today->delivered += orders->countDone - lastDone_;
      inOrder_ = false;
    }
    lastDone_ = orders->countDone;
    // A running order that stops without a delivery has failed: at midnight outdoors, or
    // because its countdown ran out at the restaurant or on the way to the customer.
    const game::cityController* clock = game::cityController::instance;
    const bool nightOut =
        clock && clock->numOfSleepingOutsite > lastNightsOut_ && lastNightsOut_ >= 0;
    if (inOrder_ && !orders->accept) {
      ++today->failed;
      ++today->failedWhy[nightOut || (clock && clock->currentHour < 7.f) ? "midnight"
                         : wasPickupLeg_                                 ? "pickup"
                                                                         : "delivery"];
      inOrder_ = false;
    }
    if (nightOut) today->night = "outside";
    if (clock) lastNightsOut_ = clock->numOfSleepingOutsite;
    wasPickupLeg_ = pickupLeg;

    if (orders->money) {
      const float cash = orders->money->m_cash;
      if (lastCash_ >= 0 && cash > lastCash_) today->cashEarned += cash - lastCash_;
      if (lastCash_ >= 0 && cash < lastCash_) today->cashSpent += lastCash_ - cash;
      lastCash_ = cash;
    }
  }
  // A refill shows as the gauge rising (it only ever falls while riding).
  if (const game::UIManager* hud = game::UIManager::Instance) {
    if (lastGas_ >= 0 && hud->gas > lastGas_) today->fuelBought += (hud->gas - lastGas_) / 100.f;
    lastGas_ = hud->gas;
  }
  if (const game::CurrentBike* bike = game::CurrentBike::Instance) {
    const rt::Vector3 p = bike->transform().position();
    if (haveBike_) {
      const float d = rt::Vector2{p.x - lastBike_.x, p.z - lastBike_.z}.Magnitude();
      if (std::isfinite(d) && d < kLongestFrameRide) today->km += d / 1000.0;
    }
    lastBike_ = p;
    haveBike_ = true;
    // A bike from the garage starts its own count: only rises are crashes.
    if (const game::BikeCrash* crash = bike->object().Get<game::BikeCrash>()) {
      if (lastCrashes_ >= 0 && crash->crashes > lastCrashes_) {
        today->crashes += crash->crashes - lastCrashes_;
      }
      lastCrashes_ = crash->crashes;
    }
  } else {
    haveBike_ = false;
  }
}

void FrameTimes::Add(double ms) {
  if (!std::isfinite(ms) || ms < 0) ms = 0;
  const double steps = ms > kFirstMs ? std::log(ms / kFirstMs) / std::log(kRatio) : 0;
  const size_t bin = std::min(kBins - 1, static_cast<size_t>(std::ceil(steps)));
  ++bins_[bin];
  ++count_;
  max_ = std::max(max_, ms);
}

double FrameTimes::Quantile(double q) const {
  if (count_ == 0) return 0;
  const uint64_t rank = std::max<uint64_t>(
      1, static_cast<uint64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_))));
  uint64_t seen = 0;
  for (size_t k = 0; k < kBins; ++k) {
    seen += bins_[k];
    if (seen >= rank) return std::min(max_, kFirstMs * std::pow(kRatio, static_cast<double>(k)));
  }
  return max_;
}

double RunReport::ResidentMegabytes() {
  // statm's second field is the resident set in pages.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

double RunReport::LiveHeapMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  return -1;
#endif
}

double RunReport::PeakResidentMegabytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

rt::inspect::Json RunReport::ToJson(double gameSeconds, double realSeconds) const {
  using Json = rt::inspect::Json;
  Json out = Json::object();
  Json days = Json::array();
  for (const DayTally& d : days_) {
    Json day = Json::object();
    day["day"] = d.day;
    day["offered"] = d.offered;
    day["accepted"] = d.accepted;
    day["delivered"] = d.delivered;
    day["failed"] = d.failed;
    Json why = Json::object();
    for (const auto& [reason, count] : d.failedWhy) why[reason] = count;
    day["failed_why"] = why;
    day["cash_earned"] = Round(d.cashEarned, 2);
    day["cash_spent"] = Round(d.cashSpent, 2);
    day["fuel_bought"] = Round(d.fuelBought, 2);
    day["crashes"] = d.crashes;
    day["km"] = Round(d.km, 3);
    day["night"] = d.night;
    days.push_back(std::move(day));
  }
  out["days"] = std::move(days);
  out["game_seconds"] = Round(gameSeconds, 3);
  out["real_seconds"] = Round(realSeconds, 3);
  out["real_time_multiple"] = realSeconds > 0 ? Round(gameSeconds / realSeconds, 1) : 0.0;
  out["frames"] = frames_.count();
  Json frame = Json::object();
  frame["p50"] = Round(frames_.Quantile(0.50), 3);
  frame["p95"] = Round(frames_.Quantile(0.95), 3);
  frame["p99"] = Round(frames_.Quantile(0.99), 3);
  frame["max"] = Round(frames_.max(), 3);
  out["frame_ms"] = std::move(frame);
  out["peak_rss_mb"] = Round(PeakResidentMegabytes(), 1);
  // Kept apart from `days`, so a replay of the same seed gives the very same days.
  Json rss = Json::array();
  for (const DayTally& d : days_) {
    rss.push_back(Round(&d == &days_.back() ? ResidentMegabytes() : d.rssMb, 1));
  }
  out["rss_mb_by_day"] = std::move(rss);
  // Under the address sanitizer the resident set also holds its quarantine, shadow pages and
  // stack records, which creep up for days; the live heap is the game's own share.
  if (LiveHeapMegabytes() >= 0) {
    Json heap = Json::array();
    for (const DayTally& d : days_) {
      heap.push_back(Round(&d == &days_.back() ? LiveHeapMegabytes() : d.heapMb, 1));
    }
    out["heap_mb_by_day"] = std::move(heap);
  }
  out["non_finite_positions"] = faults_.nonFinite;
  out["below_street"] = faults_.belowStreet;
  return out;
}

bool RunReport::Write(const std::string& path, double gameSeconds, double realSeconds) const {
  std::ofstream file(path, std::ios::trunc);
  if (file) file << ToJson(gameSeconds, realSeconds).dump(2) << "\n";
  if (!file) {
    rt::Log::Error("run report: cannot write '" + path + "'; the run's figures are lost");
    return false;
  }
  return true;
}

}  // namespace app
