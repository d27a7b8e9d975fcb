/*
 * Every accessor resolves through Current, which picks the set made by Start or, without one, a
 * lazily built offline set. A set owns one clock and the services wired to it, and Start and
 * Shutdown replace or destroy it as a whole. Tick must be called each frame, since delayed work on
 * that clock is only released there. The instance methods at the end forward to the same accessors
 * for the inspector.
 */
#include "engine/services/services.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/store/store.h"

namespace rt {

namespace {

// One run's services; members are destroyed in reverse order, so the clock outlives all.
struct ServiceSet {
  // Members are initialized in declaration order, so `clock` already exists when it is passed to
  // the services. An empty data directory must yield an empty path: appending the file name to it
  // would give a relative path in the working directory.
  explicit ServiceSet(const ServicesConfig& c)
      : config(c),
        remote(RemoteSettings(c), clock),
        ads(clock, c.seed),
        analytics(AnalyticsSettingsFor(c)),
        attribution(c.dataDir.empty() ? std::filesystem::path() : c.dataDir / "attribution.jsonl",
                    c.keptRecords),
        notifications(c.dataDir.empty() ? std::filesystem::path() : c.dataDir / "notifications.db",
                      clock) {
    if (!c.contentDataDir.empty()) ads.LoadInventory(c.contentDataDir / "ad_inventory.json");
  }

  // Static, because it runs in the initializer list while the set is still being built; it may
  // read only `c`.
  static RemoteConfigSettings RemoteSettings(const ServicesConfig& c) {
    RemoteConfigSettings s;
    s.source = c.remoteConfig;
    if (!c.contentDataDir.empty()) {
      s.bundledDocument = c.contentDataDir / "remote_config_defaults.json";
    }
    s.timeoutSeconds = c.remoteTimeoutSeconds;
    return s;
  }

  static AnalyticsSettings AnalyticsSettingsFor(const ServicesConfig& c) {
    AnalyticsSettings s;
    if (!c.dataDir.empty()) s.file = c.dataDir / "analytics.jsonl";
    s.collectorUrl = c.analyticsUrl;
    s.keptEvents = c.keptRecords;
    return s;
  }

  ServicesConfig config;
  ServiceClock clock;
  EmbeddedRemoteConfig remote;
  AdSimulation ads;
  JsonLinesAnalytics analytics;
  JsonLinesAttribution attribution;
  SqliteNotifications notifications;
  EmbeddedReachability reachability;
  EmbeddedAdPlacement placement;
  EmbeddedSocial social;
};

// A function-local static is built on first use, so callers do not depend on the initialization
// order of other globals.
std::unique_ptr<ServiceSet>& Running() {
  static std::unique_ptr<ServiceSet> running;
  return running;
}

// What the accessors give when no run has started the services: everything offline and in
// memory, so a call is never made on nothing.
ServiceSet& Offline() {
  // The offline set keeps its state between runs, and nothing set on it carries over into the set
  // that Start makes.
  static ServiceSet* offline = new ServiceSet(ServicesConfig{});  // lives for the process
  return *offline;
}

// The reference into a running set dies with the next Start or Shutdown, so ask again instead of
// storing it.
ServiceSet& Current() {
  auto& running = Running();
  return running ? *running : Offline();
}

}  // namespace

Services Services::Instance;

void Services::Start(const ServicesConfig& config) {
  // The old set has to be gone before the new one is built. Assigning over it would construct the
  // new set first, and both would briefly use the same data files.
  Shutdown();
  if (!config.dataDir.empty() && !EnsurePrivateDirectory(config.dataDir)) {
    Log::Error("services: the data directory " + config.dataDir.string() +
               " is not usable; analytics and notifications stay in memory");
    // Only the data directory is cleared; content, URLs, seed and timeout still apply, so remote
    // configuration and ads work as configured.
    ServicesConfig memoryOnly = config;
    memoryOnly.dataDir.clear();
    Running() = std::make_unique<ServiceSet>(memoryOnly);
    return;
  }
  Running() = std::make_unique<ServiceSet>(config);
}

void Services::Shutdown() {
  // reset() empties the pointer before deleting the set, so an accessor called during the teardown
  // gets the offline set. Without a running set this does nothing.
  Running().reset();
}

bool Services::IsStarted() {
  return Running() != nullptr;
}

void Services::Tick() {
  ServiceSet& s = Current();
  s.ads.screen().Refresh();
  s.clock.Tick();
}

RemoteConfigService& Services::RemoteConfig() {
  return Current().remote;
}
AdNetworkService& Services::AdNetwork() {
  return Current().ads.network();
}
AdMediationService& Services::AdMediation() {
  return Current().ads.mediation();
}
rt::AdScreen& Services::AdScreen() {
  return Current().ads.screen();
}
AnalyticsService& Services::Analytics() {
  return Current().analytics;
}
AttributionService& Services::Attribution() {
  return Current().attribution;
}
NotificationService& Services::Notifications() {
  return Current().notifications;
}
ReachabilityService& Services::Reachability() {
  return Current().reachability;
}
AdPlacementService& Services::AdPlacement() {
  return Current().placement;
}
SocialService& Services::Social() {
  return Current().social;
}

EmbeddedRemoteConfig& Services::EmbeddedRemote() {
  return Current().remote;
}
AdSimulation& Services::Ads() {
  return Current().ads;
}
JsonLinesAnalytics& Services::EmbeddedAnalytics() {
  return Current().analytics;
}
EmbeddedReachability& Services::EmbeddedReach() {
  return Current().reachability;
}
EmbeddedSocial& Services::EmbeddedSocialSdk() {
  return Current().social;
}
ServiceClock& Services::Clock() {
  return Current().clock;
}

bool Services::CloseAd() {
  return AdScreen().Close();
}

double Services::AdSecondsLeft() {
  return AdScreen().State().secondsLeft;
}

bool Services::CloseShowingAd() {
  return CloseAd();
}

double Services::ShowingAdSecondsLeft() {
  return AdSecondsLeft();
}

bool Services::AdShowing() {
  return AdScreen().IsShowing();
}

int Services::AnalyticsEventCount() {
  return EmbeddedAnalytics().eventCount();
}

std::string Services::RemoteText(std::string key) {
  return EmbeddedRemote().Text(key);
}

void Services::SetReachability(int value) {
  // The range is checked before the cast, so the enum never holds an unnamed value: 3 is logged
  // and the previous reachability stays.
  if (value < 0 || value > 2) {
    Log::Error("services: reachability " + std::to_string(value) +
               " is not 0 (none), 1 (mobile data) or 2 (local network)");
    return;
  }
  EmbeddedReach().Set(static_cast<NetworkReachability>(value));
}

RT_INSPECT(Services) {
  RT_STATICS(i, Instance);
  RT_OPS(i, CloseShowingAd, ShowingAdSecondsLeft, AdShowing, AnalyticsEventCount, RemoteText,
         SetReachability);
}

}  // namespace rt
