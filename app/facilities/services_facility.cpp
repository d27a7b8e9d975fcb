// The platform services for each run: started from the run's settings, ticked once per frame,
// and reachable by scenarios through their hooks and the "remote" inspector root.

#include "app/facility.h"
#include "app/game_app.h"
#include "content/data_files.h"
#include "content/scenes/persistent_services.h"
#include "engine/inspect/paths.h"
#include "engine/services/services.h"

namespace {

// Hands due simulator work to the main-thread queue and runs the ad countdown at the end of
// each frame, so completions land at the start of the next one, as the core drains the queue.
class ServicesFacility final : public rt::Subsystem {
 public:
  ~ServicesFacility() override { rt::Services::Shutdown(); }
  void EndFrame() override { rt::Services::Tick(); }
};

std::unique_ptr<rt::Subsystem> CreateServices(app::GameApp& a) {
  rt::ServicesConfig config;
  config.dataDir = a.config().dataDir;
  // Through the one helper, so $DELIVERY_CONTENT_DIR redirects the inventories too.
  config.contentDataDir = content::DataDir();
  config.remoteConfig = a.config().remoteConfig;
  config.analyticsUrl = a.config().analyticsUrl;
  config.seed = a.config().seed;
  // Enough for the debug console; the files under the data directory keep every one.
  constexpr size_t kPlayKeptRecords = 200;
  if (!a.config().keepEveryRecord) config.keptRecords = kPlayKeptRecords;
  rt::Services::Start(config);

  app::ScenarioHooks& hooks = a.hooks();
  hooks.configureRemote = [](const app::Json& remote) {
    rt::RemoteScenario scenario;
    std::string error = rt::ParseRemoteScenario(remote, scenario);
    rt::Services::EmbeddedRemote().SetScenario(scenario);
    return error;
  };
  hooks.configureAds = [](const app::Json& ads) {
    rt::AdsScenario scenario;
    std::string error = rt::ParseAdsScenario(ads, scenario);
    rt::Services::Ads().SetScenario(scenario);
    return error;
  };
  hooks.analyticsEvents = [] { return rt::Services::EmbeddedAnalytics().EventsJson(); };
  hooks.startServices = content::StartServicesWithoutLoadingScreen;
  hooks.servicesReady = content::ServicesHaveRemoteValues;

  rt::inspect::RootProvider remote;
  remote.read = [](std::string_view key) {
    rt::inspect::PathResult r;
    r.ok = true;
    r.value = rt::Services::RemoteConfig().GetValue(std::string(key)).StringValue();
    return r;
  };
  rt::inspect::SetRootProvider("remote", std::move(remote));
  return std::make_unique<ServicesFacility>();
}

}  // namespace

DELIVERY_FACILITY({"services", 80, CreateServices});
