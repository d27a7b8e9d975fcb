/*
 * Exercises a notification store kept in a SQLite file: what it persists, what it refuses, and how
 * it carries on when the file or its location is unusable. Several tests open a store in an inner
 * block, let it close and open the same path again, so the second store can know only what the
 * first one wrote to disk. A note is accepted only after its channel has been registered, which is
 * why RegisterChannel comes before Schedule. Permission answers arrive on the fixture's clock,
 * which Advance moves.
 */
#include <gtest/gtest.h>

#include "engine/services/notifications.h"
#include "tests/engine/services/services_fixture.h"

namespace rt::testing {
namespace {

using std::chrono::system_clock;

class NotificationsTest : public ServicesTest {
 protected:
  std::filesystem::path File() const { return dir() / "notifications.db"; }

  static NotificationChannel Channel() {
    NotificationChannel c;
    c.id = "default_channel";
    c.name = "Default Channel";
    c.description = "Generic notifications";
    return c;
  }

  // The channel id here has to match the one in Channel(), or Schedule refuses the note.
  static LocalNotification Note(std::string title, system_clock::time_point at) {
    LocalNotification n;
    n.channelId = "default_channel";
    n.title = std::move(title);
    n.text = "Come back, orders are waiting";
    n.fireTime = at;
    n.smallIcon = "smallicon";
    n.largeIcon = "largeicon";
    n.intentData = "d1";
    return n;
  }
};

TEST_F(NotificationsTest, ChannelsAndNotificationsSurviveAReopen) {
  // The odd 123 ms matter: a store that kept whole seconds would fail the fireTime comparison
  // after the reopen.
  const auto base = system_clock::time_point(std::chrono::milliseconds(1'760'000'000'123));
  {
    SqliteNotifications store(File(), clock_);
    EXPECT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.RegisterChannel(Channel()));
    // The later note goes in first, so insertion order cannot pass for ordering by fire time.
    EXPECT_GT(store.Schedule(Note("later", base + std::chrono::hours(24))), 0);
    // The title mixes both kinds of quote with SQL text. It comes back unchanged only if the store
    // treats it purely as data.
    EXPECT_GT(store.Schedule(Note("it's \"quoted\"; DROP TABLE notifications; --", base)), 0);
  }
  SqliteNotifications store(File(), clock_);
  ASSERT_EQ(store.Channels().size(), 1u);
  EXPECT_EQ(store.Channels()[0].name, "Default Channel");
  EXPECT_EQ(store.Channels()[0].importance, NotificationImportance::Default);
  auto all = store.Scheduled();
  ASSERT_EQ(all.size(), 2u);
  // By fire time: the earlier one first, whatever the order of scheduling.
  EXPECT_EQ(all[0].notification.title, "it's \"quoted\"; DROP TABLE notifications; --");
  EXPECT_EQ(all[0].notification.fireTime, base);
  EXPECT_EQ(all[0].notification.smallIcon, "smallicon");
  EXPECT_EQ(all[0].notification.largeIcon, "largeicon");
  EXPECT_EQ(all[0].notification.intentData, "d1");
  EXPECT_EQ(all[1].notification.title, "later");
  // Scheduling notes that carry intent data does not by itself set the last intent.
  EXPECT_EQ(store.LastIntent(), "");
  store.CancelAll();
  EXPECT_EQ(store.scheduledCount(), 0);
  EXPECT_EQ(store.Channels().size(), 1u) << "cancelling keeps the channels";
}

TEST_F(NotificationsTest, UnknownChannelsAndEmptyIdsAreRefused) {
  SqliteNotifications store(File(), clock_);
  // No channel has been registered in this fresh store, so the note is refused with -1 rather than
  // a positive id.
  EXPECT_EQ(store.Schedule(Note("x", system_clock::now())), -1);
  EXPECT_TRUE(LogContains("not registered"));
  NotificationChannel nameless = Channel();
  nameless.id = "";
  EXPECT_FALSE(store.RegisterChannel(nameless));
  EXPECT_EQ(store.scheduledCount(), 0);
}

TEST_F(NotificationsTest, AGarbageFileIsSetAsideAndAFreshStoreMade) {
  // A page of 'z' has no SQLite header, so the file cannot be read as a database.
  const std::string garbage(4096, 'z');
  WriteFile(File(), garbage);
  {
    SqliteNotifications store(File(), clock_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.RegisterChannel(Channel()));
    EXPECT_GT(store.Schedule(Note("x", system_clock::now())), 0);
  }
  EXPECT_TRUE(LogContains("moved aside"));
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir())) {
    // The renamed file gets a suffix after "corrupt-", so it is matched by prefix; a write-ahead
    // log moved with it is not counted.
    if (e.path().filename().string().find("notifications.db.corrupt-") == 0 &&
        e.path().extension() != ".db-wal") {
      ++aside;
      EXPECT_EQ(ReadFile(e.path()), garbage) << "the player's old file is kept as it was";
    }
  }
  EXPECT_EQ(aside, 1);
  // The one note proves that the replacement store was written to disk and not just held in
  // memory.
  SqliteNotifications reopened(File(), clock_);
  EXPECT_EQ(reopened.scheduledCount(), 1);
}

TEST_F(NotificationsTest, AnUnopenableLocationFallsBackToMemory) {
  // A regular file cannot be a parent directory, so opening below it fails whatever the user's
  // permissions are.
  WriteFile(dir() / "blocker", "x");
  SqliteNotifications store(dir() / "blocker" / "notifications.db", clock_);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.RegisterChannel(Channel()));
  EXPECT_GT(store.Schedule(Note("x", system_clock::now())), 0);
  EXPECT_EQ(store.scheduledCount(), 1);
}

TEST_F(NotificationsTest, PermissionIsAnsweredLaterAndRemembered) {
  {
    SqliteNotifications store(File(), clock_);
    EXPECT_EQ(store.Permission(), NotificationPermission::NotDetermined);
    store.SetPermissionAnswer(false, 0.5);
    store.RequestPermission();
    EXPECT_EQ(store.Permission(), NotificationPermission::Pending);
    store.RequestPermission();  // asking again while pending changes nothing
    // 0.4 s is short of the 0.5 s delay; the next step brings the total to 0.6 s and the answer is
    // in.
    Advance(0.4);
    EXPECT_EQ(store.Permission(), NotificationPermission::Pending);
    Advance(0.2);
    EXPECT_EQ(store.Permission(), NotificationPermission::Denied);
  }
  SqliteNotifications store(File(), clock_);
  EXPECT_EQ(store.Permission(), NotificationPermission::Denied);
  // A remembered denial does not block a new request. Even with zero delay the test moves the
  // clock before it reads the answer.
  store.SetPermissionAnswer(true, 0);
  store.RequestPermission();
  Advance(0.02);
  EXPECT_EQ(store.Permission(), NotificationPermission::Granted);
}

}  // namespace
}  // namespace rt::testing
