#include "game/services/notification_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/services/my_notification.h"

namespace game {

RT_INSPECT(NotificationControl) {
  RT_FIELDS(i, txtTitle, txtDes, scheduledCount);
  RT_OPS(i, PushNotification);
}

namespace {

struct Offset {
  const char* id;
  float days;  // single precision on purpose: 0.167 days is 4 h 0 min 29 s, as players know it
};

// From "d1" to "d60-2", in the order they are scheduled.
constexpr Offset kSeries[] = {
    {"d1", 1.f},        {"d1-1", 1.167f},   {"d1-2", 1.5f},     {"d2", 2.f},
    {"d3", 3.f},        {"d5", 5.f},        {"d7", 7.f},        {"d7-1", 7.167f},
    {"d7-2", 7.5f},     {"d14", 14.f},      {"d14-1", 14.167f}, {"d14-2", 14.5f},
    {"d21", 21.f},      {"d21-1", 21.167f}, {"d21-2", 21.5f},   {"d30", 30.f},
    {"d30-1", 30.167f}, {"d30-2", 30.5f},   {"d40", 40.f},      {"d40-1", 40.167f},
    {"d40-2", 40.5f},   {"d50", 50.f},      {"d50-1", 50.167f}, {"d50-2", 50.5f},
    {"d60", 60.f},      {"d60-1", 60.167f}, {"d60-2", 60.5f},
};

// Base + `days` on the local wall clock (whole days move the date, so a daylight-saving change
// keeps 08:00 at 08:00), to the millisecond.
std::chrono::system_clock::time_point At(std::tm base, float days) {
  const double d = static_cast<double>(days);
  const double whole = std::floor(d);
  const double ms = std::round((d - whole) * 86400.0 * 1000.0);
  base.tm_mday += static_cast<int>(whole);
  base.tm_isdst = -1;
  const std::time_t t = std::mktime(&base);
  return std::chrono::system_clock::from_time_t(t) +
         std::chrono::milliseconds(static_cast<int64_t>(ms));
}

}  // namespace

std::vector<NotificationControl::Row> NotificationControl::ScheduleFor(std::tm now) {
  const int hour = now.tm_hour;
  std::tm base = now;
  base.tm_hour = 8;
  base.tm_min = 0;
  base.tm_sec = 0;
  std::vector<Row> rows;
  if (hour <= 8) {
    rows.push_back({"d0", At(base, 0.167f)});
    rows.push_back({"d0-1", At(base, .5f)});
  } else if (hour <= 14) {
    rows.push_back({"d0", At(base, .5f)});
  }
  for (const Offset& o : kSeries) rows.push_back({o.id, At(base, o.days)});
  return rows;
}

void NotificationControl::OnStart() {
  StartRoutine(MyNotification::RequestAuthorizationAndroid());
  MyNotification::CreateChannel();
  MyNotification::CancelAll();
  CallLater("PushNotification", 2.f, &NotificationControl::PushNotification);
}

void NotificationControl::PushNotification() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  PushNotificationAt(local);
}

void NotificationControl::PushNotificationAt(std::tm now) {
  scheduledCount = 0;
  const size_t pairs = std::min(txtTitle.size(), txtDes.size());
  if (pairs == 0) {
    rt::Log::Error("no notification texts are authored; no reminders scheduled");
    return;
  }
  if (txtTitle.size() != txtDes.size()) {
    rt::Log::Error("notification titles and texts differ in number; using the first " +
                   std::to_string(pairs) + " pairs");
  }
  // How many reminders there are depends on the hour of the start, so their picks come from a
  // stream of their own: drawn from the game's, they would make the same seed play a
  // different game before and after 14:00.
  std::tm when = now;
  rt::RandomStream picks(static_cast<uint64_t>(std::mktime(&when)));
  for (const Row& row : ScheduleFor(now)) {
    const size_t i = static_cast<size_t>(picks.Range(0, static_cast<int>(pairs)));
    PusNoti(txtTitle[i], txtDes[i], row.fireTime, row.id);
    ++scheduledCount;
  }
}

void NotificationControl::PusNoti(const std::string& title, const std::string& text,
                                  std::chrono::system_clock::time_point fireTime,
                                  const std::string& id) {
  MyNotification::SendPush(title, text, fireTime, id);
}

}  // namespace game
