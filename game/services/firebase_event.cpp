/*
 * Reports ad revenue to the analytics and attribution services, holding reports back while the
 * remote configuration fetches. LogEventAdsImpresstion either queues an impression or flushes the
 * queue and sends at once; SendQueued empties the queue oldest first. Both end in Send, which
 * reads the multipliers at that moment, so a queued impression gets the values in force after the
 * fetch. The queue takes no lock, so the calls belong on one thread.
 */
#include "game/services/firebase_event.h"

#include <algorithm>

#include <cmath>
#include <deque>
#include <utility>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "game/config/remote_config_controller.h"

namespace game {

std::string FirebaseEvent::nameSuperAdsimpression = "super_impression_ads";

RT_INSPECT(FirebaseEvent) {
  RT_STATICS(i, nameSuperAdsimpression);
}

namespace {

struct Impression {
  std::string platform;
  std::string unit;
  std::string format;
  double revenue = 0;
  std::string network;
};

std::deque<Impression>& Queue() {
  static std::deque<Impression> queue;
  return queue;
}

// A missing controller counts as not fetching: impressions then go out at once, and Send uses 1
// for both multipliers.
bool RemoteFetching() {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  return remote != nullptr && remote->isFetching;
}

void Send(const Impression& i) {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  // A negative multiplier would report the ad revenue as a loss.
  const double impress = remote ? std::max(0, remote->value_impress_ads) : 1;
  const double super = remote ? remote->value_super_impression_ads : 1;
  // A service that reports a non-finite revenue would poison every sum downstream.
  const double revenue = std::isfinite(i.revenue) ? i.revenue : 0.0;
  auto params = [&](double value) {
    return std::vector<rt::AnalyticsParam>{{"ad_platform", i.platform}, {"ad_unit_name", i.unit},
                                           {"ad_format", i.format},     {"value", value},
                                           {"currency", "USD"},         {"ad_source", i.network}};
  };
  // With a revenue of 0.02 and multipliers 3 and 5, the two events carry 0.06 and 0.10, and the
  // attribution record below carries the plain 0.02.
  rt::Services::Analytics().LogEvent("ad_impression", params(revenue * impress));
  rt::Services::Analytics().LogEvent(FirebaseEvent::nameSuperAdsimpression,
                                     params(revenue * super));
  rt::Services::Attribution().TrackAdRevenue({i.platform, revenue, "USD"});
}

}  // namespace

void FirebaseEvent::LogEventAdsImpresstion(const std::string& platform,
                                           const std::string& adsUnitName,
                                           const std::string& /*adsPlacment*/,
                                           const std::string& adFormat, double adRev,
                                           const std::string& adNetwork) {
  Impression i{platform, adsUnitName, adFormat, adRev, adNetwork};
  if (!RemoteFetching()) {
    SendQueued();  // keep the order: anything held back goes first
    Send(i);
    return;
  }
  auto& queue = Queue();
  // At 500 waiting impressions the oldest leaves before the new one is added, so the size stays at
  // 500.
  if (queue.size() >= kMaxQueued) {
    rt::Log::Error(
        "ad impression queue is full while the remote configuration fetches; "
        "dropping the oldest impression");
    queue.pop_front();
  }
  queue.push_back(std::move(i));
}

void FirebaseEvent::SendQueued() {
  // Sending during a fetch would use multipliers that may be about to change, so the queue is left
  // as it is.
  if (RemoteFetching()) return;
  auto& queue = Queue();
  while (!queue.empty()) {
    // Taken off the queue before it is sent, so a call that came back here from within Send could
    // not report it twice.
    Impression i = std::move(queue.front());
    queue.pop_front();
    Send(i);
  }
}

int FirebaseEvent::QueuedCount() {
  return static_cast<int>(Queue().size());
}

void FirebaseEvent::ClearQueue() {
  Queue().clear();
}

}  // namespace game
