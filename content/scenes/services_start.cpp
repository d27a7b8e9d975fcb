#include "content/scenes/persistent_services.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/boot/init_remote_plus_ads.h"

namespace content {
namespace {

// Starts the remote configuration and ads start-up once the object is live, in place of the
// loading screen that normally drives it.
class ServicesStarter : public rt::Component {
 public:
  rt::Ref<game::InitRemotePlusAds> init;
  void OnStart() override {
    if (init) StartRoutine(init->Init());
  }
};

rt::Ref<game::InitRemotePlusAds> g_startUp;

}  // namespace

void StartServicesWithoutLoadingScreen() {
  const PersistentServices services = BuildPersistentServices();
  rt::SceneObject& start = rt::CreateObject("ServicesStart");
  rt::SceneManager::KeepAcrossLoads(start);
  auto& init = start.Add<game::InitRemotePlusAds>();
  init.remoteConfigController = services.remote;
  init.adsControl = services.adsControl;
  init.adsManager = services.adsManager;
  start.Add<ServicesStarter>().init = &init;
  g_startUp = &init;
}

bool ServicesHaveRemoteValues() {
  const game::InitRemotePlusAds* init = g_startUp.get();
  return init && init->isInitRemote;
}

}  // namespace content
