// The loading screen: shows the Play panel once the start-up work is done, and loads the city
// in the background when Play is pressed.

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace content {
namespace {

/// Stands in for the boot sequence until the services land: a short wait, then Play.
class LoadingScreen : public rt::Component {
  RT_INSPECTABLE(LoadingScreen)
 public:
  static LoadingScreen* Instance;
  rt::Ref<rt::SceneObject> playPanel;
  float showPlayAfter = 0.5f;  // seconds of real time
  bool loading = false;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void Start() override {
    InvokeRealtime("ShowPlay", showPlayAfter, [this] {
      if (playPanel) playPanel->SetActive(true);
    });
  }
  void Play() {
    if (loading) return;
    loading = true;
    rt::SceneManager::LoadSceneAsync(kCityScene);
  }
};
LoadingScreen* LoadingScreen::Instance = nullptr;

}  // namespace

RT_INSPECT(LoadingScreen) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, playPanel, showPlayAfter, loading);
  RT_OPS(i, Play);
}

void BuildLoadingScene(rt::Scene&) {
  rt::SceneObject& root = rt::CreateObject("Loading");
  auto& screen = root.AddComponent<LoadingScreen>();
  rt::SceneObject& panel = rt::CreateObject("PlayPanel", &root.transform());
  panel.SetActive(false);
  screen.playPanel = &panel;
}

PlayControl LoadingPlayControl() {
  PlayControl c;
  c.ready = [] {
    return LoadingScreen::Instance && LoadingScreen::Instance->playPanel &&
           LoadingScreen::Instance->playPanel->activeInHierarchy();
  };
  c.press = [] {
    if (!LoadingScreen::Instance) return false;
    LoadingScreen::Instance->Play();
    return true;
  };
  return c;
}

}  // namespace content
