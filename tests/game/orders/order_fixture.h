#pragma once
// A small city for the order loop: a manager with its wallet, a few restaurant/customer pairs,
// the countdown panel, the satisfaction bar and the drop-off panel, stepped at 90 frames a
// second like a headless run.

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "game/orders/drop_off_panel.h"
#include "game/orders/order_manager.h"
#include "game/orders/satisfied_slider.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"

namespace game::testing {

class OrderFixture {
 public:
  /// `pickups[i]` / `dropoffs[i]` false leave pair i's point out (null).
  explicit OrderFixture(std::vector<bool> pickups = {true, true, true},
                        std::vector<bool> dropoffs = {true, true, true}) {
    rt::Random::InitState(5);
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
    engine.AddSubsystem(tweens);
    rt::BuildBatch([&] { Build(pickups, dropoffs); });
  }
  ~OrderFixture() {
    engine.Clear();
    rt::Prefs::Use(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90);
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds * 90 + 0.5)); }
  /// Runs until an offer is on the phone (false after `limit` seconds).
  bool RunUntilOffer(double limit = 10) {
    for (int i = 0; i < limit * 90; ++i) {
      if (om->isCountDownOrder) return true;
      engine.Frame(1.0 / 90);
    }
    return om->isCountDownOrder;
  }

  std::unique_ptr<rt::KeyValueStore> store;
  // Before the engine, which calls its subsystems while it tears down.
  rt::TweenSystem tweens;
  rt::Engine engine;
  OrderManager* om = nullptr;
  Money* money = nullptr;
  UIManager* ui = nullptr;
  SatisfiedSlider* slider = nullptr;
  DropOffPanel* panel = nullptr;
  rt::SceneObject* countdownPanel = nullptr;

 private:
  void Build(const std::vector<bool>& pickups, const std::vector<bool>& dropoffs) {
    // The loop runs only while a bike is in the scene.
    rt::CreateObject("Bike").Add<CurrentBike>();
    rt::SceneObject& hud = rt::CreateObject("UIManager");
    ui = &hud.Add<UIManager>();
    ui->LineMaterials = rt::Material::Create("Line");
    rt::SceneObject& s = rt::CreateObject("SatisfiedSlider");
    slider = &s.Add<SatisfiedSlider>();
    ui->satisfiedSlider = slider;
    rt::SceneObject& p = rt::CreateObject("DropOffPanel");
    panel = &p.Add<DropOffPanel>();
    rt::SceneObject& ok = rt::CreateObject("OkButton", &p.transform());
    panel->okButton = &ok;
    p.SetActive(false);
    ui->dropOffPanel = panel;

    rt::SceneObject& manager = rt::CreateObject("OrderManager");
    money = &manager.Add<Money>();
    om = &manager.Add<OrderManager>();
    for (auto [name, cost] : {std::pair{"Burger", 10.f}, std::pair{"Pizza", 15.f}}) {
      Goods g;
      g.Name = name;
      g.Cost = cost;
      om->goods.datas.push_back(g);
    }
    countdownPanel = &rt::CreateObject("CountdownPanel");
    rt::SceneObject& timer = rt::CreateObject("Timer", &countdownPanel->transform());
    om->timer = &timer;
    om->orderTimer = &timer.Add<OrderTimer>();

    const size_t n = std::max(pickups.size(), dropoffs.size());
    for (size_t i = 0; i < n; ++i) {
      const float x = 100.f * static_cast<float>(i);
      if (i < pickups.size() && pickups[i]) {
        rt::SceneObject& o = rt::CreateObject("Pickup " + std::to_string(i));
        o.transform().SetPosition({x, 0, 0});
        rt::SceneObject& hands = rt::CreateObject("Hands", &o.transform());
        auto& pick = o.Add<PickUpPos>();
        pick.posCarry = &hands.transform();
        o.SetActive(false);
        om->oneStarPickups.push_back(&pick);
      } else {
        om->oneStarPickups.push_back(nullptr);
      }
      if (i < dropoffs.size() && dropoffs[i]) {
        rt::SceneObject& o = rt::CreateObject("Dropoff " + std::to_string(i));
        o.transform().SetPosition({x, 0, 300});
        auto& drop = o.Add<DropPos>();
        o.SetActive(false);
        om->oneStarDropoffs.push_back(&drop);
      } else {
        om->oneStarDropoffs.push_back(nullptr);
      }
    }
  }
};

}  // namespace game::testing
