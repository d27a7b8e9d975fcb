/*
 * Wraps the notification service: registers a channel, schedules and cancels local notifications,
 * and asks for the permission. CreateChannel and SendPush share channelId, and the channel should
 * be registered before the first push, since Android 8 and later do not show a notification whose
 * channel is unknown. The permission routine keeps a counter in the store that decides on which
 * calls the question is asked.
 */
#include "game/services/my_notification.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"

namespace game {

std::string MyNotification::channelId = "default_channel";
std::string MyNotification::channelName = "Default Channel";
std::string MyNotification::channelDes = "Generic notifications";
std::string MyNotification::smallIcon = "smallicon";
std::string MyNotification::largeIcon = "largeicon";
// Used as the store key of the counter: changing the text starts the count at 0 again, so the next
// request asks the question.
std::string MyNotification::count_permission_noti = "count_permission_noti";

RT_INSPECT(MyNotification) {
  i.Static("channelId", &MyNotification::channelId)
      .Static("channelName", &MyNotification::channelName)
      .Static("channelDes", &MyNotification::channelDes)
      .Static("smallIcon", &MyNotification::smallIcon)
      .Static("largeIcon", &MyNotification::largeIcon)
      .Static("count_permission_noti", &MyNotification::count_permission_noti);
}

void MyNotification::CreateChannel() {
  rt::NotificationChannel channel;
  channel.id = channelId;
  channel.name = channelName;
  channel.description = channelDes;
  channel.importance = rt::NotificationImportance::Default;
  rt::Services::Notifications().RegisterChannel(channel);
}

void MyNotification::SendPush(const std::string& title, const std::string& text,
                              std::chrono::system_clock::time_point fireTime,
                              const std::string& callBack) {
  rt::LocalNotification n;
  n.channelId = channelId;
  n.title = title;
  n.text = text;
  n.fireTime = fireTime;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  // The callback text travels with the notification as its intent data.
  n.intentData = callBack;
  rt::Services::Notifications().Schedule(n);
}

void MyNotification::CancelAll() {
  rt::Services::Notifications().CancelAll();
}

void MyNotification::CancelAllScheduleNotification() {
  rt::Services::Notifications().CancelAll();
}

std::string MyNotification::GetNotificationCallback() {
  return "";
}

int MyNotification::NextCount(int c) {
  // Counts 0, 1, up to 10, then back to 0: 9 gives 10, and 10 gives 0. The question is asked at 0
  // only, so it comes on the first call and on every eleventh one after it.
  return c <= 9 ? c + 1 : 0;
}

rt::Routine MyNotification::RequestAuthorizationAndroid() {
  const int c = rt::Prefs::GetInt(count_permission_noti, 0);
  // Counted first: a launch that ends while the question is open still counts.
  rt::Prefs::SetInt(count_permission_noti, NextCount(c));
  if (c != 0) co_return;
  rt::NotificationService& service = rt::Services::Notifications();
  service.RequestPermission();
  // Uses the real clock rather than game time, so a time scale of 0 does not stretch the wait.
  const double until = rt::Time::realAsDouble() + kPermissionWaitSeconds;
  while (service.Permission() == rt::NotificationPermission::Pending &&
         rt::Time::realAsDouble() < until) {
    co_await rt::NextFrame();
  }
  // The loop ends on an answer or on the time limit; a permission still pending means the limit
  // was reached.
  if (service.Permission() == rt::NotificationPermission::Pending) {
    rt::Log::Error("the notification permission was not answered within 10 s; going on without it");
  }
}

}  // namespace game
