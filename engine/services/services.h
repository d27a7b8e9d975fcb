#pragma once
// Where the game gets its platform services. The services facility starts one set per run
// (Services::Start) from the run's settings; before that, and after Shutdown, every accessor
// still returns a working offline service (remote configuration without a document: fetches
// fail; analytics and notifications in memory), so a call is never made on nothing.
//
//   rt::Services::RemoteConfig().Fetch(0, [](rt::FetchStatus s) { ... });
//   rt::Services::Analytics().LogEvent("Screen_Lobby", {{"Screen_Lobby", "Screen_Lobby"}});
//   rt::AdOverlayState ad = rt::Services::AdScreen().State();  // the overlay's countdown
//
// Main thread only (the services themselves complete on their own threads and post back).

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_network.h"
#include "engine/services/ad_screen.h"
#include "engine/services/ad_simulation.h"
#include "engine/services/analytics.h"
#include "engine/services/notifications.h"
#include "engine/services/partner_services.h"
#include "engine/services/reachability.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_clock.h"

namespace rt {

/// The settings of one run's services.
struct ServicesConfig {
  /// Where analytics.jsonl, attribution.jsonl and notifications.db go; empty keeps everything
  /// in memory.
  std::filesystem::path dataDir;
  /// content/data: remote_config_defaults.json and ad_inventory.json are read from here.
  std::filesystem::path contentDataDir;
  /// `--remote-config` URL or file ("" = the bundled document).
  std::string remoteConfig;
  /// `--analytics-url` ("" = no posting).
  std::string analyticsUrl;
  /// Seeds the ad simulators.
  uint64_t seed = 1;
  /// Remote fetch timeout in real seconds (see RemoteConfigSettings).
  double remoteTimeoutSeconds = 5.0;
  /// Analytics events and ad revenue records kept in memory for inspection, at most; the
  /// files keep every one. Scenarios and tests keep them all; a long play run keeps a few.
  size_t keptRecords = std::numeric_limits<size_t>::max();
};

/// The service locator.
class Services {
  RT_INSPECTABLE(Services)
 public:
  /// Replaces the running set (shutting the old one down) with one made from `config`.
  static void Start(const ServicesConfig& config);
  /// Shuts the running set down (waits, bounded, for its worker threads); the accessors then
  /// return the offline set.
  static void Shutdown();
  /// True between Start and Shutdown.
  static bool IsStarted();
  /// Per-frame work on the main thread: hands due simulator work to the main-thread queue and
  /// runs the full-screen ad countdown. The services facility calls it every frame.
  static void Tick();

  static RemoteConfigService& RemoteConfig();
  static AdNetworkService& AdNetwork();
  static AdMediationService& AdMediation();
  /// The full-screen ad slot: State() for the overlay, Close() for its close button.
  static rt::AdScreen& AdScreen();
  static AnalyticsService& Analytics();
  static AttributionService& Attribution();
  static NotificationService& Notifications();
  static ReachabilityService& Reachability();
  static AdPlacementService& AdPlacement();
  static SocialService& Social();

  /// The concrete embedded services of the running set (scenarios, tests, console).
  static EmbeddedRemoteConfig& EmbeddedRemote();
  static AdSimulation& Ads();
  static JsonLinesAnalytics& EmbeddedAnalytics();
  static EmbeddedReachability& EmbeddedReach();
  static EmbeddedSocial& EmbeddedSocialSdk();
  static ServiceClock& Clock();

  /// Closes the full-screen ad on screen (the overlay's close button); false when none.
  static bool CloseAd();
  /// Seconds left of the full-screen ad on screen (0 when none).
  static double AdSecondsLeft();

  /// The locator's face for scenarios and the debug console ("Services.Instance.CloseShowingAd").
  static Services Instance;
  /// Closes the full-screen ad on screen; false when none.
  bool CloseShowingAd();
  /// Seconds left of the full-screen ad on screen (0 when none).
  double ShowingAdSecondsLeft();
  /// True while a full-screen ad is on screen.
  bool AdShowing();
  /// Analytics events logged since start.
  int AnalyticsEventCount();
  /// The active remote value of `key` as text ("" when missing).
  std::string RemoteText(std::string key);
  /// Sets the reachability the device reports: 0 none, 1 mobile data, 2 local network (other
  /// values are ignored).
  void SetReachability(int value);
};

}  // namespace rt
