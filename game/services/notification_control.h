#pragma once
// Every start clears the game's reminders and schedules a fresh series over the next 60 days:
// the same day (by the hour of the start), the next days and at growing intervals, each with a
// title and text drawn at random from the authored lists.

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class NotificationControl : public rt::Component {
  RT_INSPECTABLE(NotificationControl)
 public:
  /// Authored titles and texts; entry i of txtTitle belongs to entry i of txtDes. Lists of
  /// different lengths use the shorter; an empty list schedules nothing.
  std::vector<std::string> txtTitle;
  std::vector<std::string> txtDes;
  /// Notifications scheduled by the last PushNotification.
  int scheduledCount = 0;

  /// One row of the series: its identifier and when it fires.
  struct Row {
    std::string id;
    std::chrono::system_clock::time_point fireTime;
  };
  /// The series for a start at local time `now`: base 08:00 of that day, offsets in days.
  static std::vector<Row> ScheduleFor(std::tm now);

  void OnStart() override;
  /// Schedules the series from the local time now.
  void PushNotification();
  /// Schedules the series as if the local time were `now` (tests, the console).
  void PushNotificationAt(std::tm now);
  /// Forwards to MyNotification::SendPush, with the row's identifier as the intent data.
  void PusNoti(const std::string& title, const std::string& text,
               std::chrono::system_clock::time_point fireTime, const std::string& id);
};

}  // namespace game
