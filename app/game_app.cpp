#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/facility.h"
#include "app/quit_signal.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/inspect/paths.h"
#include "engine/inspect/value_ops.h"
#include "engine/services/network_activity.h"
#include "engine/store/prefs.h"

namespace app {

namespace {
std::vector<FacilityInfo>& Facilities() {
  static std::vector<FacilityInfo> facilities;
  return facilities;
}
}  // namespace

bool RegisterFacility(FacilityInfo info) {
  Facilities().push_back(std::move(info));
  return true;
}

std::vector<FacilityInfo> RegisteredFacilities() {
  std::vector<FacilityInfo> sorted = Facilities();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FacilityInfo& a, const FacilityInfo& b) { return a.order < b.order; });
  return sorted;
}

namespace {

Json ValueToJson(const rt::KeyValueStore::Value& v) {
  if (const int* i = std::get_if<int>(&v)) return Json(*i);
  if (const float* f = std::get_if<float>(&v)) return rt::inspect::FloatToJson(*f);
  return Json(std::get<std::string>(v));
}

}  // namespace

Json StoreToJson(const rt::KeyValueStore& store) {
  Json out = Json::object();
  for (const auto& e : store.All()) out[e.key] = ValueToJson(e.value);
  return out;
}

GameApp::GameApp(AppConfig config) : config_(std::move(config)) {
  rt::Random::InitState(config_.seed);
  engine_ = std::make_unique<rt::Engine>();
  if (rt::EnsurePrivateDirectory(config_.dataDir)) {
    store_ = rt::KeyValueStore::Open(config_.dataDir / "prefs.db");
  } else {
    rt::Log::Error("saves will not persist: the data directory " + config_.dataDir.string() +
                   " is not usable");
    store_ = rt::KeyValueStore::OpenInMemory();
  }
  rt::Prefs::Use(store_.get());
  InstallInspectorRoots();
  for (const FacilityInfo& info : RegisteredFacilities()) {
    if (auto f = info.create(*this)) {
      engine_->AddSubsystem(*f);
      facilities_.push_back(std::move(f));
    }
  }
  content::RegisterScenes();
}

GameApp::~GameApp() {
  engine_->Clear();  // components may still save on the way out, with every facility alive
  engine_.reset();
  while (!facilities_.empty()) facilities_.pop_back();  // last made, first gone
  rt::Prefs::Use(nullptr);
  rt::inspect::ResetProviders();
}

void GameApp::InstallInspectorRoots() {
  rt::KeyValueStore* store = store_.get();
  rt::inspect::RootProvider storeRoot;
  storeRoot.read = [store](std::string_view key) {
    rt::inspect::PathResult r;
    r.ok = true;
    r.value = nullptr;
    for (const auto& e : store->All()) {
      if (e.key == key) r.value = ValueToJson(e.value);
    }
    return r;
  };
  storeRoot.write = [store](std::string_view key, const Json& v) {
    rt::inspect::PathResult r;
    r.ok = true;
    if (v.is_null()) {
      store->DeleteKey(key);
    } else if (v.is_boolean()) {
      store->SetInt(key, v.get<bool>() ? 1 : 0);
    } else if (v.is_number_integer()) {
      store->SetInt(key, v.get<int>());
    } else if (v.is_number()) {
      store->SetFloat(key, v.get<float>());
    } else if (v.is_string()) {
      store->SetString(key, v.get<std::string>());
    } else {
      r.ok = false;
      r.error = "path 'store." + std::string(key) + "': a store value is a number or a string";
    }
    return r;
  };
  rt::inspect::SetRootProvider("store", std::move(storeRoot));
}

void GameApp::Start(const std::string& start) {
  if (start == "city") {
    if (hooks_.startServices) hooks_.startServices();
    // Boot has the remote values fetched and activated before Play builds the city, so the
    // city's objects read them when they are created; a run that starts in the city keeps that
    // promise. The start-up gives up on a silent service by itself; the bound is a backstop.
    const double deadline = rt::Time::realAsDouble() + kServicesWaitLimit;
    while (hooks_.servicesReady && !hooks_.servicesReady() && rt::Time::realAsDouble() < deadline &&
           !QuitOnSignal()) {
      Frame();
    }
    engine_->LoadSceneNow(content::kCityScene);
    // The city's first frame: every object has had its start call before anything looks at it.
    Frame();
  } else if (start == "sandbox") {
    engine_->LoadSceneNow(content::kSandboxScene);
  } else {
    engine_->LoadSceneNow(content::kLoadingScene);
  }
}

void GameApp::Frame(double realDelta) {
  // A headless frame simulates 1/90 s in microseconds. While the start-up waits on a real
  // server, that would run hours of game time before the answer arrives, so those frames keep
  // to the wall clock instead.
  if (config_.headless && rt::NetworkRequestsInFlight() > 0 && !CityRunning()) {
    std::this_thread::sleep_for(std::chrono::duration<double>(realDelta));
  }
  engine_->Frame(realDelta);
}

bool GameApp::CityRunning() const {
  const rt::Scene* scene = rt::SceneManager::GetActiveScene();
  return scene && scene->buildIndex() == content::kCityScene;
}

bool GameApp::PressPlayWhenReady() {
  content::PlayControl play = content::LoadingPlayControl();
  if (!play.ready || !play.ready()) return false;
  return play.press && play.press();
}

bool GameApp::QuitOnSignal() {
  if (PendingQuitSignal() == 0) return false;
  if (!signalQuitSent_) {
    signalQuitSent_ = true;
    rt::Log::Info("quitting on signal " + std::to_string(PendingQuitSignal()));
    engine_->SendApplicationPause(true);
    engine_->SendApplicationQuit();
  }
  return true;
}

}  // namespace app
