/*
 * Drives a wallet through simulated frames and compares the cash it holds, the cash it stores and
 * the text it shows. The fixture puts an in-memory store behind rt::Prefs and wires up the two
 * pop-ups. Tests that need a balance write "Cash" to that store first and then run a few frames,
 * because the wallet loads the value during those frames. After that, adding and spending change
 * the held and stored cash at once, while the label may lag behind.
 */
#include "game/economy/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/inspect/json_value.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "game/daycycle/city_controller.h"

namespace game {
namespace {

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
  // Prefs holds a plain pointer to the store, so it is detached before the fixture's members are
  // destroyed.
  void TearDown() override { rt::Prefs::Use(nullptr); }
  // Steps the engine at 90 frames a second. The cast drops a part frame: Run(0.05f) is 4.5 frames
  // and so runs 4, which is enough for the wallet to load.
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
  // The multiplier is 2 here, so 13 pays 26. The expected sum is written as float additions in the
  // order of the payments, so it rounds as the wallet does and can be compared exactly.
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

// The second reward comes at 300 s. At 890 s the first ten minutes are long over but only 590 s
// have passed since the second, so the multiplier must still be 2; 11 s later, at 601 s, it must
// be back to 1.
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

  // With numOfSleepingOutsite at 1 the same unaffordable 25 still returns false, but now it takes
  // the 10 that is left and shows no pop-up.
  rt::SceneObject& clock = rt::CreateObject("Clock");
  clock.Add<cityController>().numOfSleepingOutsite = 1;
  EXPECT_FALSE(money->SpendMoney(25));
  EXPECT_EQ(money->m_cash, 0.f);
  EXPECT_FALSE(popup->IsSelfActive());
  EXPECT_EQ(store->GetFloat("Cash", -1), 0.f);
  EXPECT_EQ(money->moneyText, "0.0$");

  cityController::instance->numOfSleepingOutsite = 0;
  // 12.25 has an exact binary form, so adding and spending it must leave exactly 0, with no
  // rounding residue.
  money->AddMoney(12.25f, true);
  EXPECT_TRUE(money->SpendMoney(12.25f));
  EXPECT_EQ(money->m_cash, 0.f);
  EXPECT_EQ(money->moneyText, "0.0$");
}

TEST_F(MoneyTest, NeverHoldsStoresOrShowsANonFiniteAmount) {
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  store->SetFloat("Cash", 50);
  Run(0.05f);
  rt::Log::StartCapture();
  struct Case {
    const char* what;
    std::function<bool()> act;
    bool result;
  } cases[] = {
      {"adding inf",
       [&] {
         money->AddMoney(inf, true);
         return true;
       },
       true},
      {"adding NaN",
       [&] {
         money->AddMoney(std::nanf(""), true);
         return true;
       },
       true},
      {"doubling past the float range",
       [&] {
         // Sets the multiplier directly, without the timer of StartDoubCash. Twice the largest
         // float overflows to infinity, although the amount passed in is finite. It goes back to 1
         // so that later cases are not doubled.
         money->multi = 2;
         money->AddMoney(big, false);
         money->multi = 1;
         return true;
       },
       true},
      {"spending NaN", [&] { return money->SpendMoney(std::nanf("")); }, false},
      {"spending -inf", [&] { return money->SpendMoney(-inf); }, false},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.act(), c.result) << c.what;
    EXPECT_EQ(money->m_cash, 50.f) << c.what;
    EXPECT_EQ(store->GetFloat("Cash", -1), 50.f) << c.what;
  }
  EXPECT_FALSE(popup->IsSelfActive()) << "a refused amount is not a lack of cash";
  int refusals = 0;
  for (const rt::LogLine& l : rt::Log::Captured()) {
    // Adds 1 for an error line that starts with "wallet: " and 0 for any other. Capture began
    // after the load, so the five cases must account for exactly five.
    refusals += l.level == rt::LogLevel::Error && l.text.starts_with("wallet: ");
  }
  EXPECT_EQ(refusals, 5);
  EXPECT_TRUE(rt::Log::WasWritten(
      "wallet: adding Infinity with 50 held would not leave a finite amount; refused"));
  rt::Log::StopCapture();
}

TEST_F(MoneyTest, AStoredNonFiniteCashStartsFromZeroAndIsRewritten) {
  store->SetFloat("Cash", std::numeric_limits<float>::infinity());
  // Capture has to start before the frames run, since the bad value is found and reported while
  // the wallet loads.
  rt::Log::StartCapture();
  Run(0.05f);
  EXPECT_EQ(money->m_cash, 0.f);
  EXPECT_EQ(store->GetFloat("Cash", -1), 0.f);
  EXPECT_EQ(money->moneyText, "0.0$");
  EXPECT_TRUE(rt::Log::WasWritten(
      "wallet: the stored \"Cash\" Infinity is not a finite amount; the wallet starts from 0"));
  rt::Log::StopCapture();
  // Infinity plus 13 would still be infinity, so reaching 13 proves that the bad balance is really
  // gone.
  money->AddMoney(13, true);
  EXPECT_EQ(money->m_cash, 13.f) << "payments register again";
}

TEST(MoneyWholeCashTest, IsDefinedForEveryValue) {
  const float inf = std::numeric_limits<float>::infinity();
  const int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  // Fractions are cut toward zero, values beyond int stop at its limits and NaN gives 0; a bare
  // cast of the last two kinds is undefined in C++. 2147483520 is the largest float below 2^31, so
  // it must come through unchanged rather than be raised to the limit.
  const std::pair<float, int> cases[] = {
      {0.f, 0},    {12.9f, 12}, {-2350.5f, -2350},  {3.4e38f, high},           {-3.4e38f, low},
      {inf, high}, {-inf, low}, {std::nanf(""), 0}, {2147483520.f, 2147483520}};
  for (auto [cash, whole] : cases) EXPECT_EQ(Money::WholeCash(cash), whole) << cash;
}

}  // namespace
}  // namespace game
