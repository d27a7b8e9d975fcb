/*
 * Checks the end-of-day panel from its opening to the start of the next day. The tests put the
 * day's figures straight into the order manager, clock and wallet, open the panel through the HUD,
 * and run 1.5 s so that the count-up finishes and input is accepted. Close then takes the penalty
 * from the cash and leads into the new day over the following frames.
 */
#include <gtest/gtest.h>

#include "tests/game/daycycle/day_fixture.h"

namespace game {
namespace {

using testing::DayFixture;

TEST(SummaryPanelTest, CountsUpTheDayAndJudgesItByThirtyEarned) {
  // The title depends on the earnings before the penalty: 37.50 less 25 leaves 12.50, below
  // thirty, yet still gets the praise. The total may go negative, as 0 - 25 does.
  struct Case {
    float earned;
    int orders;
    int outside;
    const char* earn;
    const char* penalty;
    const char* total;
    const char* title;
  } cases[] = {
      {30.f, 3, 0, "$30.00", "$0.00", "$30.00", "You hustled hard today!"},
      {29.9f, 2, 0, "$29.90", "$0.00", "$29.90", "Better luck tomorrow!"},
      {37.5f, 4, 1, "$37.50", "$-25.00", "$12.50", "You hustled hard today!"},
      {0.f, 0, 1, "$0.00", "$-25.00", "$-25.00", "Better luck tomorrow!"},
  };
  for (const Case& c : cases) {
    DayFixture f;
    f.om->countCost = c.earned;
    f.om->countDone = c.orders;
    f.clock->numOfSleepingOutsite = c.outside;
    f.ui->ShowSummary();
    EXPECT_EQ(DayFixture::Text(f.summary->moneyEarn), "$0");
    EXPECT_FALSE(f.summary->acceptsInput);
    f.Run(1.5);
    EXPECT_EQ(DayFixture::Text(f.summary->moneyEarn), c.earn);
    EXPECT_EQ(DayFixture::Text(f.summary->sleeping), c.penalty);
    EXPECT_EQ(DayFixture::Text(f.summary->orderComplete), std::to_string(c.orders));
    EXPECT_EQ(DayFixture::Text(f.summary->total), c.total);
    EXPECT_EQ(DayFixture::Text(f.summary->titleText), c.title);
    EXPECT_TRUE(f.summary->acceptsInput);
  }
}

TEST(SummaryPanelTest, ClosingChargesTheNightOutdoorsAndStartsTheNextDay) {
  struct Case {
    float cash;
    int outside;
    float after;
  } cases[] = {
      {40.f, 1, 15.f},  // 25 charged
      {10.f, 1, 0.f},   // forgiven down to an empty wallet
      {10.f, 0, 10.f},  // a night at home costs nothing
  };
  for (const Case& c : cases) {
    DayFixture f;
    f.money->m_cash = c.cash;
    f.clock->numOfSleepingOutsite = c.outside;
    f.clock->day = 3;
    f.clock->currentHour = 24;
    f.ui->ShowSummary();
    f.Run(1.5);
    f.summary->Close();
    // Read before another frame runs, so the charge has to happen inside Close. The day change is
    // given two frames, and hiding the panel a further second.
    EXPECT_EQ(f.money->m_cash, c.after) << c.cash << " " << c.outside;
    f.Frames(2);
    EXPECT_EQ(f.clock->day, 4);
    EXPECT_EQ(f.store->GetInt("day", 0), 4);
    EXPECT_NEAR(f.clock->currentHour, 7.f, 0.01f);
    EXPECT_EQ(f.clock->numOfSleepingOutsite, 0);
    EXPECT_EQ(f.om->countDone, 0);
    EXPECT_EQ(f.om->countCost, 0.f);
    f.Run(1);
    EXPECT_FALSE(f.summary->object().IsSelfActive());
  }
}

}  // namespace
}  // namespace game
