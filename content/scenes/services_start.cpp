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
  void Start() override {
    if (init) StartCoroutine(init->Init());
  }
};

}  // namespace

void StartServicesWithoutLoadingScreen() {
  const PersistentServices services = BuildPersistentServices();
  rt::SceneObject& start = rt::CreateObject("ServicesStart");
  rt::SceneManager::DontDestroyOnLoad(start);
  auto& init = start.AddComponent<game::InitRemotePlusAds>();
  init.remoteConfigController = services.remote;
  init.adsControl = services.adsControl;
  init.adsManager = services.adsManager;
  start.AddComponent<ServicesStarter>().init = &init;
}

}  // namespace content
