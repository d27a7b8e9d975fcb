#pragma once
// The game's wrapper over the device's local notification service: one channel, scheduled
// reminders with the game's icons, cancel-all, and the permission request that is made on the
// first launch and then every eleventh one.

#include <chrono>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspector.h"

namespace game {

class MyNotification {
  RT_INSPECTABLE(MyNotification)
 public:
  // The game's notification constants (read by the console and tests).
  static std::string channelId;
  static std::string channelName;
  static std::string channelDes;
  static std::string smallIcon;
  static std::string largeIcon;
  /// Store key of the launch counter (0..10).
  static std::string count_permission_noti;
  /// Real seconds the permission routine waits for an answer at most: a platform that never
  /// answers must not keep the count from moving on.
  static constexpr float kPermissionWaitSeconds = 10.f;

  /// Registers the "default_channel" channel (default importance).
  static void CreateChannel();
  /// Schedules one notification on the channel with the game's icons; `callBack` rides along
  /// as the notification's intent data.
  static void SendPush(const std::string& title, const std::string& text,
                       std::chrono::system_clock::time_point fireTime, const std::string& callBack);
  /// Both remove every scheduled and shown notification of the game.
  static void CancelAll();
  static void CancelAllScheduleNotification();
  /// The game does not read the intent data of a tapped notification.
  static std::string GetNotificationCallback();
  /// Advances the launch counter and, when it was 0, asks for the permission and waits (at
  /// most kPermissionWaitSeconds) for the answer. The counter is stored before asking.
  static rt::Routine RequestAuthorizationAndroid();
  /// The counter value stored after a launch that read `c`.
  static int NextCount(int c);
};

}  // namespace game
