/*
 * Checks the reminder series, from the table of fire times to what lands in the notification
 * service, and the routine that asks for permission. The schedule tests pass a made-up local start
 * time to a function that returns rows, so they need no engine. The others run on the services
 * fixture, where a component either starts by itself with the frames or is told directly to
 * schedule for a given hour. The preference store, the notification service and the shared random
 * generator carry state from one loop pass to the next, so the loops reset or settle what the next
 * pass relies on.
 */
#include "game/services/notification_control.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/services/my_notification.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

using Clock = std::chrono::system_clock;

// Builds a start time on 10 June 2026 with zero seconds. tm counts years from 1900 and months from
// 0, and tm_isdst = -1 leaves it to the library to find out whether summer time applies.
std::tm LocalAt(int hour, int minute) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 5;  // June: no daylight-saving change within the first days
  t.tm_mday = 10;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return t;
}

// Local wall clock of a fire time, as "DD HH:MM:SS.mmm".
std::string Wall(Clock::time_point p) {
  const std::time_t t = Clock::to_time_t(p);
  std::tm local{};
  localtime_r(&t, &local);
  // time_t carries whole seconds only, so the milliseconds are taken from the original time point.
  // The cast cuts off rather than rounds, which matters for the .800 and .805 expected below.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(p.time_since_epoch()).count() % 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02d %02d:%02d:%02d.%03d", local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec, static_cast<int>(ms));
  return text;
}

// The rows sit on both sides of the limits: before 09:00 there are two reminders for the same day,
// from 09:00 to 14:59 one, and from 15:00 none. The remaining 27 do not depend on the hour, which
// gives 29, 28 and 27. Ids follow position, not time: the 20:00 reminder is d0-1 after an early
// start but d0 when it is the first one left.
TEST(NotificationScheduleTest, DayZeroDependsOnTheStartHourAndTheRestOnTheDayAt0800) {
  struct Case {
    int hour, minute;
    size_t count;
    const char* d0;    // "" when there is none
    const char* d0_1;  // "" when there is none
  } cases[] = {
      {8, 59, 29, "10 12:00:28.800", "10 20:00:00.000"},
      {0, 5, 29, "10 12:00:28.800", "10 20:00:00.000"},
      {9, 0, 28, "10 20:00:00.000", ""},
      {14, 59, 28, "10 20:00:00.000", ""},
      {15, 0, 27, "", ""},
  };
  for (const Case& c : cases) {
    const auto rows = NotificationControl::ScheduleFor(LocalAt(c.hour, c.minute));
    ASSERT_EQ(rows.size(), c.count) << c.hour;
    // k steps over the day-zero rows that exist, so that it points at d1 in each case, whether
    // that is index 2, 1 or 0.
    size_t k = 0;
    if (*c.d0) {
      EXPECT_EQ(rows[k].id, "d0");
      EXPECT_EQ(Wall(rows[k++].fireTime), c.d0) << c.hour;
    }
    if (*c.d0_1) {
      EXPECT_EQ(rows[k].id, "d0-1");
      EXPECT_EQ(Wall(rows[k++].fireTime), c.d0_1) << c.hour;
    }
    EXPECT_EQ(rows[k].id, "d1");
    EXPECT_EQ(Wall(rows[k].fireTime), "11 08:00:00.000") << "the base is 08:00, not the start";
    // 1.167 days are 28 h and 28.8 s, which counted from 08:00 on the 10th ends at 12:00:28.8 on
    // the 11th. The single-precision excess adds about 5 ms.
    EXPECT_EQ(rows[k + 1].id, "d1-1");
    // 1.167 as a single-precision number is a hair above 1.167.
    EXPECT_EQ(Wall(rows[k + 1].fireTime), "11 12:00:28.805");
    EXPECT_EQ(rows.back().id, "d60-2");
  }
}

class NotificationControlTest : public GameServicesTest {
 protected:
  // Adds the component and fills its lists without running a frame, so a test can choose between
  // the normal start and a direct call.
  NotificationControl& Make(std::vector<std::string> titles, std::vector<std::string> texts) {
    rt::SceneObject& o = rt::CreateObject("Notifications");
    auto& c = o.Add<NotificationControl>();
    c.txtTitle = std::move(titles);
    c.txtDes = std::move(texts);
    return c;
  }
  rt::SqliteNotifications& Store() {
    // A cast to a reference throws if the service is of another type, so a wrong set-up stops the
    // test here.
    return dynamic_cast<rt::SqliteNotifications&>(rt::Services::Notifications());
  }
};

TEST_F(NotificationControlTest, EachStartReplacesTheSeriesOnTheGameChannel) {
  rt::LocalNotification old;
  old.channelId = "default_channel";
  MyNotification::CreateChannel();
  rt::Services::Notifications().Schedule(old);
  Make({"Only title"}, {"Only text"});
  Frame();
  EXPECT_EQ(Store().scheduledCount(), 0) << "the start cancels what was scheduled";
  // The new series is not there after the first frame; it comes after a short wait, which 2.1 s
  // cover.
  Run(2.1);
  const auto scheduled = rt::Services::Notifications().Scheduled();
  // The start uses the real clock, so the count depends on when the test runs. 27 is the smallest
  // series, the one for a start from 15:00 on.
  ASSERT_GE(scheduled.size(), 27u);
  for (const auto& s : scheduled) {
    EXPECT_EQ(s.notification.title, "Only title");
    EXPECT_EQ(s.notification.text, "Only text");
    EXPECT_EQ(s.notification.smallIcon, "smallicon");
    EXPECT_EQ(s.notification.largeIcon, "largeicon");
  }
  const auto channels = rt::Services::Notifications().Channels();
  // The test had already created the channel itself, so a single entry also shows that the start
  // adds no second one.
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Generic notifications");
}

TEST_F(NotificationControlTest, UnevenListsUseTheShorterAndEmptyListsScheduleNothing) {
  // Three titles and one text leave one usable pair, so title A goes with all 28 reminders of a
  // 10:00 start.
  NotificationControl& c = Make({"A", "B", "C"}, {"a"});
  c.PushNotificationAt(LocalAt(10, 0));
  EXPECT_EQ(c.scheduledCount, 28);
  for (const auto& s : rt::Services::Notifications().Scheduled()) {
    EXPECT_EQ(s.notification.title, "A");
  }
  MyNotification::CancelAll();
  c.txtDes.clear();
  c.PushNotificationAt(LocalAt(10, 0));
  // The count drops from 28 to 0, so it describes the latest call and is not a running total.
  EXPECT_EQ(c.scheduledCount, 0);
  EXPECT_TRUE(rt::Services::Notifications().Scheduled().empty());
}

// The reminders' count follows the hour of the start; their picks must not move the game's own
// random numbers, or one seed would play two different games either side of 14:00.
TEST_F(NotificationControlTest, TheHourOfTheStartLeavesTheGamesRandomNumbersAlone) {
  NotificationControl& c = Make({"A", "B", "C"}, {"a", "b", "c"});
  // These hours give the three sizes of the series: 29, 28 and 27 reminders.
  for (int hour : {7, 12, 20}) {
    rt::Random::InitState(5);
    c.PushNotificationAt(LocalAt(hour, 0));
    // The first number drawn after scheduling must equal the first one drawn from a fresh seed. A
    // single draw from the shared generator while scheduling would shift the sequence and break
    // this.
    const uint32_t after = rt::Random::NextBits();
    rt::Random::InitState(5);
    EXPECT_EQ(after, rt::Random::NextBits()) << "a start at " << hour << ":00";
    MyNotification::CancelAll();
  }
}

// The stored counter decides whether to ask: missing or 0 asks and stores 1, 5 and 9 just count
// up, and 10 goes back to 0 without asking, so that the next call asks again.
TEST_F(NotificationControlTest, TheCounterIsStoredBeforeAskingAndTheWaitIsBounded) {
  struct Case {
    int stored;  // -1: missing
    int after;
    bool asks;
  } cases[] = {{-1, 1, true}, {0, 1, true}, {5, 6, false}, {9, 10, false}, {10, 0, false}};
  for (const Case& c : cases) {
    rt::Prefs::DeleteAll();
    if (c.stored >= 0) rt::Prefs::SetInt(MyNotification::count_permission_noti, c.stored);
    Store().SetPermissionAnswer(true, 60);  // a platform that does not answer in time
    // Earlier rows may have changed the permission, so a row that must not ask is compared with
    // the state just before it rather than with a fixed value.
    const rt::NotificationPermission before = rt::Services::Notifications().Permission();
    rt::SceneObject& o = rt::CreateObject("Asker");
    auto& asker = o.Add<NotificationControl>();
    asker.StartRoutine(MyNotification::RequestAuthorizationAndroid());
    // No frame has run since StartRoutine, so the counter and the request both belong to the part
    // before the routine's first wait.
    EXPECT_EQ(rt::Prefs::GetInt(MyNotification::count_permission_noti, -1), c.after) << c.stored;
    const rt::NotificationPermission now = rt::Services::Notifications().Permission();
    EXPECT_EQ(now, c.asks ? rt::NotificationPermission::Pending : before) << c.stored;
    if (c.asks) {
      // After 10.2 s the answer, due at 60 s, is still outstanding. Fewer routines than before
      // therefore means that the routine gave up by itself.
      const size_t before = engine().routines().Count();
      Run(MyNotification::kPermissionWaitSeconds + 0.2);
      EXPECT_LT(engine().routines().Count(), before) << "the wait ends after 10 s";
      EXPECT_TRUE(LogContains("was not answered within 10 s"));
      // Together with the 10.2 s above this passes the 60 s delay, so the request is settled
      // before the next row reads the permission.
      Run(60);  // the late answer arrives
    }
    rt::Destroy(&o);
    Frame();
  }
}

}  // namespace
}  // namespace game::testing
