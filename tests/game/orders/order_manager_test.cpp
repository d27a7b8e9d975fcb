/*
 * Plays whole orders through the manager without a rider: an offer appears, is answered, and then
 * its pick-up and drop-off legs end in a payment or a failure. The tests stand in for the rider by
 * setting the manager's flags and countdown directly, then step frames so that its routines can
 * react. Game state is read back from the manager, the countdown, the satisfaction bar, the
 * drop-off panel and the wallet. A recurring check is that one routine, and not several, is left
 * waiting to make the next offer.
 */
#include "game/orders/order_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "tests/game/orders/order_fixture.h"

namespace game {
namespace {

using testing::OrderFixture;

TEST(OrderManagerTest, OffersOnlyPairsWithBothPointsAndNeverTheSamePairTwiceInARow) {
  struct Case {
    std::vector<bool> pickups, dropoffs;
    std::set<int> allowed;
    bool offers;
  } cases[] = {
      {{true, true, true}, {true, true, true}, {1, 2, 0}, true},
      {{true, false, true}, {true, true, true}, {0, 2}, true},
      {{true, true}, {true, true, true}, {0, 1}, true},  // door 2 has no restaurant
      {{false, true}, {true, true}, {1}, true},          // one pair: repeats are allowed
      {{false}, {true}, {}, false},
      {{}, {}, {}, false},
  };
  for (const Case& c : cases) {
    // Capture opens before the city is built, so errors logged during construction count too.
    rt::Log::StartCapture();
    OrderFixture f(c.pickups, c.dropoffs);
    std::vector<int> seen;
    for (int k = 0; k < 12; ++k) {
      // Six seconds outlast the longest pause between offers, so a timeout means that no pair can
      // be drawn.
      if (!f.RunUntilOffer(6)) break;
      seen.push_back(f.om->currentOneStarOrder);
      f.om->Decline();
      // RunUntilOffer returns at once while isCountDownOrder is set, so a frame passes first to
      // let the declined offer go.
      f.Frames(1);
    }
    EXPECT_EQ(!seen.empty(), c.offers);
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_TRUE(c.allowed.count(seen[k])) << "pair " << seen[k];
      if (c.allowed.size() > 1 && k > 0) {
        EXPECT_NE(seen[k], seen[k - 1]);
      }
    }
    // The first offer after launch never uses pair 0 when another pair can be drawn.
    if (c.allowed.size() > 1 && !seen.empty()) {
      EXPECT_NE(seen[0], 0);
    }
    // The last Decline leaves one routine waiting; a city with no usable pair has none.
    EXPECT_EQ(f.om->nextOrderRoutines, c.offers ? 1 : 0);
    if (c.allowed.size() < 3) {
      bool logged = false;
      for (const rt::LogLine& l : rt::Log::Captured()) logged |= l.level == rt::LogLevel::Error;
      EXPECT_TRUE(logged);
    }
    rt::Log::StopCapture();
  }
}

TEST(OrderManagerTest, AnOfferShowsSixteenSecondsAndLapsesAfterFifteenUnanswered) {
  OrderFixture f;
  ASSERT_TRUE(f.RunUntilOffer());
  EXPECT_GE(rt::Time::game(), 1.f);
  EXPECT_LE(rt::Time::game(), 4.1f);
  EXPECT_EQ(f.om->orderTimer->text, "00:16");
  EXPECT_EQ(f.om->guide, "ACCEPT THE ORDER");
  EXPECT_EQ(f.ui->phonePanel, "Accept");
  EXPECT_TRUE(f.ui->newOrderShown);
  std::string last;
  // An offer lasts 15 * 90 = 1350 frames. The loop stops two short of that, with the offer still
  // open, and the three frames after it cross the end. The text stays white throughout although
  // under thirty seconds remain, because an offer does not use the red warning.
  for (int i = 0; i < 15 * 90 - 2; ++i) {
    f.Frames(1);
    last = f.om->orderTimer->text;
    ASSERT_TRUE(f.om->isCountDownOrder) << "frame " << i;
    EXPECT_EQ(f.om->orderTimer->textColor, rt::Color(1, 1, 1, 1));
  }
  EXPECT_EQ(last, "00:01");
  f.Frames(3);
  EXPECT_FALSE(f.om->isCountDownOrder);
  EXPECT_FALSE(f.ui->newOrderShown);
  EXPECT_EQ(f.om->guide, "WAIT FOR NEXT ORDER");
  EXPECT_EQ(f.ui->failTaskCount, 0);
  EXPECT_TRUE(f.RunUntilOffer(4.1));
}

TEST(OrderManagerTest, ALegCountdownTurnsRedBelowThirtyAndFailsWithoutTakingMoney) {
  OrderFixture f;
  // Stored before the first frame runs; the balance must still be 50 after the failure.
  f.store->SetFloat("Cash", 50);
  ASSERT_TRUE(f.RunUntilOffer());
  const int pair = f.om->currentOneStarOrder;
  f.om->Accept();
  f.Frames(1);
  EXPECT_TRUE(f.om->oneStarPickups[static_cast<size_t>(pair)]->object().IsSelfActive());
  EXPECT_EQ(f.om->guide, "PICK ORDER FROM THE RESTAURANT");
  EXPECT_EQ(f.om->orderTimer->timeRemaining, 120.f - 1.f / 90);
  EXPECT_EQ(f.ui->LineColor(), rt::Color(1, 0.92156863f, 0.015686275f, 1));
  // Red depends on the displayed time, which runs one second ahead. 29.5 less a frame shows 00:30
  // and stays normal, while 28.5 shows 00:29 and turns red.
  f.om->orderTimer->timeRemaining = 29.5f;
  f.Frames(1);
  EXPECT_EQ(f.om->orderTimer->text, "00:30");
  EXPECT_FALSE(f.om->orderTimer->pulsing);
  f.om->orderTimer->timeRemaining = 28.5f;
  f.Frames(1);
  EXPECT_EQ(f.om->orderTimer->text, "00:29");
  EXPECT_EQ(f.om->orderTimer->textColor, rt::Color(1, 0, 0, 1));
  EXPECT_TRUE(f.om->orderTimer->pulsing);

  // About 28.5 seconds are left, so the leg fails within this run, and the rest of it is shorter
  // than the one-second minimum pause before a new offer.
  f.Run(29);
  EXPECT_EQ(f.ui->failTaskCount, 1);
  EXPECT_FALSE(f.om->accept);
  EXPECT_FALSE(f.om->oneStarPickups[static_cast<size_t>(pair)]->object().IsSelfActive());
  EXPECT_FALSE(f.countdownPanel->IsSelfActive());
  EXPECT_EQ(f.money->m_cash, 50.f);
  EXPECT_EQ(f.om->nextOrderRoutines, 1);
  EXPECT_TRUE(f.RunUntilOffer(4.1));
}

// One delivery and its expected payout. waitFraction is the share of the 90-second drop-off leg
// that passes before the hand-over; wallet is the cash after OK, and countCost the manager's own
// earnings total.
struct Delivery {
  float cost, waitFraction;
  int rating;
  bool doubled;
  float tip, wallet, countCost;
};

// The tip is cost * rating * 0.1. For the last case, 63 of 90 seconds pass, the bar stands near
// 0.3, the rating is 1 and the tip 1.5, giving 16.5.
TEST(OrderManagerTest, DeliveryPaysCostPlusTenPercentPerRatingStep) {
  const Delivery cases[] = {
      {10, 0.f, 3, false, 3, 13, 13},            // handed over a frame into the leg: 3
      {10, 0.4f, 2, false, 2, 12, 12},           // 40 % of the time gone: bar at 0.6
      {10, 0.f, 3, true, 3, 26, 13},             // x2 reaches the wallet only
      {15, 0.7f, 1, false, 1.5f, 16.5f, 16.5f},  // the bar below a third
  };
  for (const Delivery& c : cases) {
    OrderFixture f;
    ASSERT_TRUE(f.RunUntilOffer());
    // Fixes the goods so that the cost is known: index 0 is the Burger at 10, index 1 the Pizza at
    // 15.
    f.om->currentGoods = c.cost == 10 ? 0 : 1;
    if (c.doubled) f.money->StartDoubCash();
    f.om->Accept();
    f.Frames(2);
    // Stands in for collecting the food; the next frame starts the drop-off leg with its own 90
    // seconds.
    f.om->isPickedup = true;
    f.Frames(1);
    EXPECT_EQ(f.om->orderTimer->timeRemaining, 90.f - 1.f / 90);
    EXPECT_EQ(f.om->guide, "");
    EXPECT_TRUE(f.slider->object().IsSelfActive());
    EXPECT_TRUE(f.om->currentDropoffSpot->object().IsSelfActive());
    f.Run(90 * c.waitFraction);
    f.om->StartDropoffOrder(nullptr);
    f.Frames(2);
    EXPECT_EQ(f.slider->result, c.rating) << c.cost << " " << c.waitFraction;
    // The delivery is counted at the hand-over, while the money waits for the panel to be
    // confirmed.
    EXPECT_EQ(f.om->countDone, 1);
    EXPECT_EQ(f.panel->total, c.cost + c.tip);
    EXPECT_FALSE(f.panel->okButton->IsSelfActive());
    f.panel->HidePanel();  // not yet taking input: pays nothing
    EXPECT_EQ(f.money->m_cash, 0.f);
    f.Run(0.6);
    EXPECT_TRUE(f.panel->okButton->IsSelfActive());
    f.panel->HidePanel();
    // A second close must not pay again: the wallet stays at 13 rather than 26.
    f.panel->HidePanel();
    EXPECT_EQ(f.money->m_cash, c.wallet);
    EXPECT_EQ(f.om->countCost, c.countCost);
    EXPECT_EQ(f.store->GetFloat("Cash", -1), c.wallet);
    EXPECT_FALSE(f.om->currentDropoffSpot);
    EXPECT_EQ(f.om->nextOrderRoutines, 1);
    EXPECT_TRUE(f.RunUntilOffer(4.1));
  }
}

TEST(OrderManagerTest, AHandOverBegunInTheCountdownsLastFrameStillCompletes) {
  rt::Log::StartCapture();
  OrderFixture f;
  ASSERT_TRUE(f.RunUntilOffer());
  f.om->Accept();
  f.Frames(2);
  f.om->isPickedup = true;
  f.Frames(2);
  // Less than one frame (about 0.011 s), so the countdown runs out in the very frame that the
  // hand-over is under way.
  f.om->orderTimer->timeRemaining = 0.001f;
  f.om->StartDropoffOrder(nullptr);
  f.Frames(1);
  f.om->Fail();  // midnight striking during the hand-over changes nothing either
  f.Frames(3);
  EXPECT_TRUE(rt::Log::WasWritten("Success"));
  EXPECT_EQ(f.ui->failTaskCount, 0);
  EXPECT_EQ(f.om->countDone, 1);
  EXPECT_TRUE(f.panel->object().IsSelfActive());
  f.Run(0.6);
  f.panel->HidePanel();
  EXPECT_EQ(f.money->m_cash, 13.f);
  // With the order paid, no leg is running, and a countdown at zero is no longer a failure.
  f.om->orderTimer->timeRemaining = 0;
  f.Frames(2);
  EXPECT_EQ(f.ui->failTaskCount, 0);
  rt::Log::StopCapture();
}

TEST(OrderManagerTest, AHandOverThatEndsWithoutOkLeavesLaterOrdersAbleToFail) {
  // The drop-off panel closed without OK, and a guard whose routine and panel are both gone:
  // the next order fails again when its countdown runs out.
  for (bool closePanel : {true, false}) {
    OrderFixture f;
    ASSERT_TRUE(f.RunUntilOffer());
    f.om->Accept();
    f.Frames(2);
    f.om->isPickedup = true;
    f.Frames(2);
    f.om->StartDropoffOrder(nullptr);
    f.Frames(3);
    ASSERT_TRUE(f.om->handOver);
    ASSERT_TRUE(f.panel->object().IsSelfActive());
    if (closePanel) {
      f.panel->object().SetActive(false);
      // Checked without a frame in between: closing the panel releases the guard immediately.
      EXPECT_FALSE(f.om->handOver);
    } else {
      // The order matters: hiding the panel clears handOver, so the flag is raised again only
      // afterwards, with no routine and no panel left to account for it.
      f.om->handOverRoutines = 0;
      f.panel->object().SetActive(false);
      f.om->handOver = true;  // left behind, as a stopped hand-over routine would
    }
    ASSERT_TRUE(f.RunUntilOffer(5));
    f.om->Accept();
    f.Frames(2);
    f.om->orderTimer->timeRemaining = 0;
    f.Frames(2);
    EXPECT_EQ(f.ui->failTaskCount, 1) << (closePanel ? "panel closed" : "guard left behind");
    EXPECT_FALSE(f.om->handOver);
  }
}

TEST(OrderManagerTest, EveryPathLeavesExactlyOneNextOrderRoutine) {
  OrderFixture f;
  ASSERT_TRUE(f.RunUntilOffer());
  f.om->Decline();
  // Repeated answers must replace the waiting routine, not add another; two would make offers
  // overlap.
  f.om->Decline();
  f.om->Fail();
  f.om->ButtonComplete(0);
  EXPECT_EQ(f.om->nextOrderRoutines, 1);
  ASSERT_TRUE(f.RunUntilOffer(4.1));
  f.om->orderTimer->timeRemaining = 0;
  f.Frames(1);
  f.om->Fail();
  EXPECT_EQ(f.om->nextOrderRoutines, 1);
}

TEST(OrderManagerTest, DeclineSchedulesTheNextOfferWithoutAFailure) {
  OrderFixture f;
  ASSERT_TRUE(f.RunUntilOffer());
  f.om->Decline();
  // The next-order routine starts at once and clears the answer before its pause.
  EXPECT_FALSE(f.om->accept);
  f.Frames(1);
  EXPECT_FALSE(f.om->isCountDownOrder);
  EXPECT_EQ(f.ui->phonePanel, "Waiting");
  const float declined = rt::Time::game();
  ASSERT_TRUE(f.RunUntilOffer(4.1));
  // The clock is read a frame after the routine began its pause, so the measured gap can fall
  // slightly short of one second; 0.02 covers that.
  EXPECT_GE(rt::Time::game() - declined, 1.f - 0.02f);
  EXPECT_EQ(f.ui->failTaskCount, 0);
}

TEST(OrderManagerTest, SecondDeliveryOffersDoubleCashOnlyWhenTheRemoteSwitchSaysSo) {
  OrderFixture f;
  rt::SceneObject& popup = rt::CreateObject("PopupCash");
  popup.SetActive(false);
  f.om->popupCash = &popup;
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(f.RunUntilOffer());
    f.om->Accept();
    f.Frames(2);
    f.om->isPickedup = true;
    f.Frames(2);
    f.om->StartDropoffOrder(nullptr);
    // Long enough for the panel to start taking input; closing it earlier would pay nothing.
    f.Run(0.7);
    f.panel->HidePanel();
    f.Frames(1);
  }
  // No remote configuration in this test: the switch is unknown, so no popup.
  EXPECT_EQ(f.om->countDone, 2);
  EXPECT_FALSE(popup.IsSelfActive());
  EXPECT_EQ(f.om->nextOrderRoutines, 1);
}

}  // namespace
}  // namespace game
