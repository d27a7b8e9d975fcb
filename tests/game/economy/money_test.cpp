#include "game/economy/money.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/inspect/inspector.h"
#include "engine/inspect/json_value.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"

namespace game {
namespace {

// The clock's sleeping-outside flag, as the day cycle publishes it. Registered only while no
// real clock is in the build, so it never shadows the day cycle's own type.
class cityController : public rt::Component {
  RT_INSPECTABLE(cityController)
 public:
  static cityController* instance;
  int numOfSleepingOutsite = 0;
  void OnCreate() override { instance = this; }
  void OnDestroyed() override {
    if (instance == this) instance = nullptr;
  }
};
cityController* cityController::instance = nullptr;
void cityController::Inspect(rt::inspect::Inspector<cityController>& i) {
  RT_STATICS(i, instance);
  RT_FIELDS(i, numOfSleepingOutsite);
}

class MoneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
    engine.AddSubsystem(tweens);
    rt::SceneObject& o = rt::CreateObject("Wallet");
    money = &o.Add<Money>();
    popup = &rt::CreateObject("PopupHetTien");
    popup->SetActive(false);
    money->popupHetTien = popup;
    rt::SceneObject& p = rt::CreateObject("AnimMoney");
    anim = &p.Add<AnimMoney>();
    p.SetActive(false);
    money->anim = anim;
  }
  void TearDown() override { rt::Prefs::Use(nullptr); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 90); ++i) engine.Frame(1.0 / 90);
  }

  std::unique_ptr<rt::KeyValueStore> store;
  // Before the engine, which calls its subsystems while it tears down.
  rt::TweenSystem tweens;
  rt::Engine engine;
  Money* money = nullptr;
  AnimMoney* anim = nullptr;
  rt::SceneObject* popup = nullptr;
};

TEST_F(MoneyTest, AddsAsFloatsWithTheMultiplierOnlyOnPayAndShowsTheNewCashAfterThePopup) {
  store->SetFloat("Cash", 0.1f);
  Run(0.05f);
  EXPECT_EQ(money->m_cash, 0.1f);
  money->StartDoubCash();
  money->AddMoney(13, false);
  EXPECT_EQ(money->m_cash, 0.1f + 26.f);
  EXPECT_EQ(anim->text, "+26");
  EXPECT_EQ(money->moneyText, "0.1$");  // the label waits for the pop-up
  money->AddMoney(100, true);           // a reward is never doubled
  EXPECT_EQ(money->m_cash, 0.1f + 26.f + 100.f);
  EXPECT_EQ(anim->text, "+100");
  EXPECT_EQ(store->GetFloat("Cash", -1), money->m_cash);
  Run(1.2f);
  EXPECT_EQ(money->moneyText, "126.1$");
  EXPECT_FALSE(anim->object().IsSelfActive());
}

TEST_F(MoneyTest, DoubleCashLastsTenMinutesFromTheLatestReward) {
  Run(0.05f);
  money->StartDoubCash();
  Run(300);
  money->StartDoubCash();
  Run(590);
  EXPECT_EQ(money->multi, 2);
  Run(11);
  EXPECT_EQ(money->multi, 1);
}

TEST_F(MoneyTest, SpendingTakesExactAmountsAndRefusesOrForgivesDebt) {
  store->SetFloat("Cash", 10);
  Run(0.05f);
  EXPECT_FALSE(money->SpendMoney(25));
  EXPECT_EQ(money->m_cash, 10.f);
  EXPECT_TRUE(popup->IsSelfActive());
  popup->SetActive(false);

  if (rt::inspect::Registry::Find("cityController")) {
    GTEST_SKIP() << "the day cycle's clock is in the build: test the debt rule against it";
  }
  rt::inspect::TypeOf<cityController>();
  rt::SceneObject& clock = rt::CreateObject("Clock");
  clock.Add<cityController>().numOfSleepingOutsite = 1;
  EXPECT_FALSE(money->SpendMoney(25));
  EXPECT_EQ(money->m_cash, 0.f);
  EXPECT_FALSE(popup->IsSelfActive());
  EXPECT_EQ(store->GetFloat("Cash", -1), 0.f);
  EXPECT_EQ(money->moneyText, "0.0$");

  cityController::instance->numOfSleepingOutsite = 0;
  money->AddMoney(12.25f, true);
  EXPECT_TRUE(money->SpendMoney(12.25f));
  EXPECT_EQ(money->m_cash, 0.f);
  EXPECT_EQ(money->moneyText, "0.0$");
}

}  // namespace
}  // namespace game
