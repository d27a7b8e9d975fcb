// The driver bot in the real city: with the input, interface, physics, tween and animation
// facilities of a headless run, it plays whole deliveries through the controls and is paid.

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "content/data_files.h"
#include "content/scenes/scenes.h"
#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/random.h"
#include "engine/crowd/crowd_system.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/traffic/traffic_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "game/autopilot/autopilot.h"
#include "game/daycycle/home_pos.h"
#include "game/daycycle/start_day.h"
#include "game/economy/bike_change_control.h"
#include "game/economy/money.h"
#include "game/orders/order_manager.h"
#include "game/services/firebase_event.h"
#include "game/traffic/ai_bike_rider.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"

namespace game {
namespace {

class Ticker final : public rt::Subsystem {
 public:
  void EndFrame() override { rt::Services::Tick(); }
};

// One headless run of the city with the bot, for `seed`.
struct CityRun {
  explicit CityRun(uint64_t seed) {
    rt::Log::SetEcho(false, false);
    rt::Log::StartCapture();
    rt::MainThread::Drain();
    rt::Random::InitState(seed);
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
    rt::ServicesConfig config;
    config.contentDataDir = DELIVERY_CONTENT_DATA_DIR;
    config.seed = seed;
    rt::Services::Start(config);
    engine = std::make_unique<rt::Engine>();
    input = std::make_unique<rt::InputSystem>(
        rt::LoadInputBindings(content::DataDir() / "input_bindings.json"));
    for (rt::Subsystem* s :
         std::vector<rt::Subsystem*>{input.get(), &ui, &physics, &tweens, &animation, &ticker}) {
      engine->AddSubsystem(*s);
    }
    content::RegisterScenes();
    engine->LoadSceneNow(content::kCityScene);
    bot = &rt::CreateObject("Autopilot").Add<Autopilot>();
  }
  ~CityRun() {
    engine->Clear();
    rt::MainThread::Drain();
    engine.reset();
    input.reset();
    rt::Services::Shutdown();
    rt::MainThread::Drain();
    FirebaseEvent::ClearQueue();
    rt::Prefs::Use(nullptr);
    rt::Log::StopCapture();
  }

  // Runs frames of 1/90 s until `done` or `seconds` of game time.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const double end = rt::Time::gameAsDouble() + seconds;
    while (!done() && rt::Time::gameAsDouble() < end) engine->Frame(1.0 / 90.0);
    return done();
  }

  std::vector<std::string> BotLines() const {
    std::vector<std::string> out;
    for (const rt::LogLine& l : rt::Log::Captured()) {
      if (l.text.rfind("autopilot", 0) == 0) out.push_back(l.text);
    }
    return out;
  }

  std::unique_ptr<rt::KeyValueStore> store;
  std::unique_ptr<rt::Engine> engine;
  std::unique_ptr<rt::InputSystem> input;
  rt::UiSystem ui;
  rt::PhysicsWorld physics;
  rt::TweenSystem tweens;
  rt::AnimationSystem animation;
  Ticker ticker;
  rt::Ref<Autopilot> bot;
};

TEST(AutopilotCity, PlaysAWholeDeliveryThroughTheControlsAndIsPaid) {
  std::vector<std::string> first;
  {
    CityRun run(1);
    ASSERT_TRUE(run.bot);
    ASSERT_NE(OrderManager::Instance, nullptr);
    ASSERT_TRUE(run.RunUntil([] { return OrderManager::Instance->money.get() != nullptr; }, 1));
    const float cashBefore = OrderManager::Instance->money->m_cash;
    run.bot->longestOffer = 1e9f;  // the first offer, whatever its length
    // The loop of the README, one offer to one payment, in well under the two legs' limits.
    ASSERT_TRUE(run.RunUntil([&] { return run.bot->deliveries >= 1; }, 240))
        << "phase: " << AutopilotPhaseName(run.bot->phase);
    EXPECT_EQ(OrderManager::Instance->countDone, 1);
    EXPECT_GT(OrderManager::Instance->money->m_cash, cashBefore);
    EXPECT_EQ(run.bot->givenUp, 0);
    first = run.BotLines();
    for (const char* step : {"accept the offer", "walk to the bike", "get on", "ride", "get off",
                             "take the food", "put the food into the bag",
                             "take the food out of the bag", "hand the food over", "press OK"}) {
      bool seen = false;
      for (const std::string& l : first)
        seen = seen || l.find(std::string(": ") + step) != std::string::npos;
      EXPECT_TRUE(seen) << step;
    }
  }
  // The same seed plays the same way, line for line.
  CityRun again(1);
  again.bot->longestOffer = 1e9f;
  ASSERT_TRUE(again.RunUntil([&] { return again.bot->deliveries >= 1; }, 240));
  EXPECT_EQ(again.BotLines(), first);
}

// Ten minutes of play with the traffic and the people: nothing falls through the world or
// runs off to a non-finite place, and the bot still gets its orders delivered.
TEST(AutopilotCity, TenMinutesWithTrafficKeepEveryCarAndWalkerOnTheStreets) {
  CityRun run(3);
  ASSERT_NE(rt::TrafficSystem::Instance, nullptr);
  ASSERT_NE(rt::CrowdSystem::Instance, nullptr);
  int cars = 0, people = 0, riders = 0;
  auto onTheStreets = [](const rt::Transform& t) {
    const rt::Vector3 p = t.position();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.y > -1.f &&
           p.y < 10.f;
  };
  for (int minute = 0; minute < 10; ++minute) {
    for (int check = 0; check < 60; ++check) {
      run.RunUntil([] { return false; }, 1.0);
      for (const auto& car : rt::TrafficSystem::Instance->cars()) {
        if (!car || !car->object().IsActive()) continue;
        ++cars;
        EXPECT_TRUE(onTheStreets(car->transform())) << car->object().name();
      }
      for (const auto& walker : rt::CrowdSystem::Instance->walkers()) {
        if (!walker) continue;
        ++people;
        EXPECT_TRUE(onTheStreets(walker->transform())) << walker->object().name();
      }
      for (const AiBikeRider* bike : rt::FindAll<AiBikeRider>()) {
        ++riders;
        EXPECT_TRUE(onTheStreets(bike->transform())) << bike->object().name();
      }
    }
  }
  EXPECT_GT(cars, 600 * 2);
  EXPECT_GT(people, 600 * 10);
  EXPECT_GT(riders, 600 * 4);
  EXPECT_GE(run.bot->deliveries, 3);
}

TEST(AutopilotCity, WithoutAnOrderItKeepsTheControlsFree) {
  CityRun run(2);
  // Before the first offer rings nothing is held and nothing is pressed.
  run.RunUntil([] { return false; }, 0.5);
  EXPECT_EQ(run.bot->phase, AutopilotPhase::Idle);
  EXPECT_EQ(rt::Input::Axis("Vertical"), 0);
  EXPECT_EQ(run.bot->accepted, 0);
}

TEST(AutopilotCity, ClosesTheDoubleCashOfferWhenNoAdIsReady) {
  CityRun run(2);
  ASSERT_TRUE(run.RunUntil([] { return OrderManager::Instance->popupCash.get() != nullptr; }, 1));
  rt::SceneObject& popup = *OrderManager::Instance->popupCash;
  popup.SetActive(true);
  // No ad service runs in this city: a player would say "No thanks" at once.
  EXPECT_TRUE(run.RunUntil([&] { return !popup.IsActive(); }, 3));
  EXPECT_EQ(run.bot->doubleCashTaken, 0);
}

// Low on fuel between orders, the bot lets the offers ring off, rides into the gas station and
// pays for one refill; with the cash for a faster bike it buys the fastest it affords in the
// garage and rides on with it.
TEST(AutopilotCity, RefuelsAtTheStationAndBuysAFasterBikeThroughTheirButtons) {
  CityRun run(1);
  ASSERT_TRUE(run.RunUntil(
      [] { return OrderManager::Instance->money.get() != nullptr && UIManager::Instance; }, 1));
  Money& wallet = *OrderManager::Instance->money;
  UIManager::Instance->gas = 20;
  wallet.m_cash = 100;
  ASSERT_TRUE(run.RunUntil([] { return UIManager::Instance->gas >= 99.f; }, 90))
      << "phase: " << AutopilotPhaseName(run.bot->phase);
  EXPECT_EQ(wallet.m_cash, 80);
  EXPECT_EQ(run.bot->accepted, 0);
  // Back to the orders afterwards.
  EXPECT_TRUE(run.RunUntil([&] { return run.bot->accepted >= 1; }, 30));

  ASSERT_TRUE(UIManager::Instance->buttonShop);
  UIManager::Instance->buttonShop->SetActive(true);
  wallet.m_cash = 1000;  // a Street 250 (800$) but not a Cafe Racer, with 25$ kept back
  ASSERT_TRUE(run.RunUntil([&] { return run.bot->bikesBought >= 1; }, 240))
      << "phase: " << AutopilotPhaseName(run.bot->phase);
  ASSERT_NE(BikeChangeControl::Instance, nullptr);
  EXPECT_EQ(BikeChangeControl::Instance->currentBike, 2);
  EXPECT_TRUE(run.RunUntil([&] { return run.bot->deliveries >= 1; }, 240));
  EXPECT_EQ(run.bot->bikesBought, 1);
}

// The house's exit door starts the day for the rider walking out, never for a bike ridden past
// it from the street (that left the bot's ride home without a home to go to).
TEST(AutopilotCity, ABikeRiddenIntoTheExitDoorDoesNotStartTheDay) {
  CityRun run(1);
  ASSERT_TRUE(run.RunUntil([] { return UIManager::Instance && CurrentBike::Instance; }, 1));
  rt::SceneObject* door = rt::FindObjectIncludingInactive("HouseExitDoor");
  ASSERT_NE(door, nullptr);
  HomePos* exit = door->Get<HomePos>();
  ASSERT_NE(exit, nullptr);
  startDay* day = UIManager::Instance->startDay.get();
  ASSERT_NE(day, nullptr);
  rt::Collider* bike = CurrentBike::Instance->object().FindInChildren<rt::Collider>();
  ASSERT_NE(bike, nullptr);
  day->hasStartedDay = false;
  exit->OnVolumeEnter(*bike);
  EXPECT_FALSE(day->hasStartedDay);
  EXPECT_EQ(exit->passes, 0);
}

}  // namespace
}  // namespace game
