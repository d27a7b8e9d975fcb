/*
 * Gives each test a running scene that begins as a fresh install with one frame already stepped.
 * The constructor opens an empty store, points Prefs at it, builds and wires the objects, and
 * steps that frame; tests then change fields through the component pointers, advance time with
 * Frames or Run, and read back with Text, Shown or the store. Prefs is shared by the whole
 * process, so the store must be in place before the components start and stay until the engine is
 * cleared.
 */
#pragma once
// A small city for the day's rules: the clock, the HUD with its clock label, night screens,
// fuel gauge and popups, the summary panel, the wallet and the order loop, stepped at 90
// frames a second like a headless run.

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/daycycle/city_controller.h"
#include "game/daycycle/summary_panel.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_manager.h"

namespace game::testing {

class DayFixture {
 public:
  DayFixture() {
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
    engine.AddSubsystem(tweens);
    rt::BuildBatch([&] { Build(); });
    Frames(1);
  }
  ~DayFixture() {
    // The scene goes first, while the store and the tweens it may use still exist; only then is
    // Prefs detached from the store.
    engine.Clear();
    rt::Prefs::Use(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90);
  }
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
  // loses none: 1.5 s is 135 frames.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 90 + 0.5)); }
  // Gives an empty string for a null reference or an object without a Text, so a label that was
  // never wired fails a comparison instead of crashing the test.
  static std::string Text(const rt::Ref<rt::SceneObject>& o) {
    const rt::Text* t = o ? o->Get<rt::Text>() : nullptr;
    return t ? t->text : "";
  }
  static bool Shown(const rt::Ref<rt::SceneObject>& o) { return o && o->IsSelfActive(); }

  std::unique_ptr<rt::KeyValueStore> store;
  // Before the engine, which calls its subsystems while it tears down.
  rt::TweenSystem tweens;
  rt::Engine engine;
  // These point at components inside the scene that Build creates, so they must not be used once
  // the engine is cleared.
  cityController* clock = nullptr;
  UIManager* ui = nullptr;
  OrderManager* om = nullptr;
  Money* money = nullptr;
  SummaryPanel* summary = nullptr;

 private:
  static rt::SceneObject& Label(const char* name) {
    rt::SceneObject& o = rt::CreateObject(name);
    o.Add<rt::Text>();
    return o;
  }
  static rt::SceneObject& Hidden(const char* name) {
    rt::SceneObject& o = rt::CreateObject(name);
    o.SetActive(false);
    return o;
  }

  void Build() {
    rt::SceneObject& c = rt::CreateObject("CityController");
    clock = &c.Add<cityController>();
    clock->timeText = &Label("TimeText");
    clock->dayText = &Label("DayText");

    rt::SceneObject& hud = rt::CreateObject("UIManager");
    ui = &hud.Add<UIManager>();
    ui->dayImage = &rt::CreateObject("DayImage");
    ui->nightImage = &rt::CreateObject("NightImage");
    ui->nightfallReminder = &Hidden("NightfallReminder");
    ui->sleepOutSide = &Hidden("SleepOutside");
    ui->popupFillGas = &Hidden("PopupFillGas");
    ui->popupFillGasEmergency = &Hidden("PopupFillGasEmergency");
    ui->buttonFillGasFA = &rt::CreateObject("FillGasPayButton");
    ui->lostGasUi = &Hidden("LostGasUi");
    rt::SceneObject& gauge = rt::CreateObject("GasGauge");
    ui->fillGas = &gauge.Add<rt::Image>();
    ui->gasText = &Label("GasText");

    rt::SceneObject& s = rt::CreateObject("SummaryPanel");
    summary = &s.Add<SummaryPanel>();
    summary->canvasGroup = &s.Add<rt::UiGroup>();
    summary->panel = &rt::CreateObject("SummaryBody", &s.transform()).transform();
    summary->moneyEarn = &Label("SummaryEarn");
    summary->sleeping = &Label("SummarySleeping");
    summary->orderComplete = &Label("SummaryOrders");
    summary->total = &Label("SummaryTotal");
    summary->titleText = &Label("SummaryTitle");
    // Hidden only after it is wired, so that ShowSummary is what brings it up.
    s.SetActive(false);
    ui->summaryPanel = summary;

    rt::SceneObject& manager = rt::CreateObject("OrderManager");
    money = &manager.Add<Money>();
    om = &manager.Add<OrderManager>();
  }
};

}  // namespace game::testing
