#pragma once
// The local notification service: channels, scheduled notifications with a fire time, icons and
// intent data, cancel-all, and the notification permission. The embedded store keeps them in
// SQLite (<data dir>/notifications.db); a file that is not a valid store is renamed aside
// ("<file>.corrupt-<UTC timestamp>") and an empty store is made; a file that cannot be opened
// gives an in-memory store. Failures are log lines, never exceptions.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"

namespace rt {

class ServiceClock;

/// How insistently a channel's notifications are shown.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

/// A notification channel.
struct NotificationChannel {
  RT_INSPECTABLE(NotificationChannel)
 public:
  /// Unique, not empty (e.g. "default_channel").
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

/// A notification to schedule.
struct LocalNotification {
  /// Channel it is posted on; must be registered.
  std::string channelId;
  std::string title;
  std::string text;
  /// When it fires (wall clock; kept to the millisecond).
  std::chrono::system_clock::time_point fireTime;
  std::string smallIcon;
  std::string largeIcon;
  /// Handed back to the game when the player taps the notification.
  std::string intentData;
};

/// A scheduled notification as the store holds it.
struct ScheduledNotification {
  /// Assigned by the store, > 0, increasing.
  int64_t id = 0;
  LocalNotification notification;
};

/// The notification permission.
enum class NotificationPermission {
  NotDetermined = 0,  ///< never asked
  Pending = 1,        ///< a request is waiting for the player's answer
  Granted = 2,
  Denied = 3,
};

/// The local notification service. Main thread only.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  /// Registers (or updates) a channel; false for an empty id.
  virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
  virtual std::vector<NotificationChannel> Channels() const = 0;
  /// Schedules a notification; its id, or -1 (with an error line) when its channel is not
  /// registered.
  virtual int64_t Schedule(const LocalNotification& notification) = 0;
  /// Every scheduled notification, by fire time then id.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
  /// Removes every scheduled and shown notification of the game (channels stay).
  virtual void CancelAll() = 0;
  /// Intent data of the notification that opened the game; always "" on desktop.
  virtual std::string LastIntent() const = 0;
  /// The permission now; Pending while a request waits for its answer.
  virtual NotificationPermission Permission() const = 0;
  /// Asks for the permission; the answer comes later (poll Permission() each frame until it is
  /// no longer Pending). Asking while a request is pending does nothing; asking again after an
  /// answer asks again.
  virtual void RequestPermission() = 0;
};

/// The embedded SQLite store.
class SqliteNotifications final : public NotificationService {
  RT_INSPECTABLE(SqliteNotifications)
 public:
  /// Opens (or creates) the store at `file` (empty: in memory). `clock` times the permission
  /// answer and must outlive the store.
  SqliteNotifications(const std::filesystem::path& file, ServiceClock& clock);
  ~SqliteNotifications() override;
  SqliteNotifications(const SqliteNotifications&) = delete;
  SqliteNotifications& operator=(const SqliteNotifications&) = delete;

  bool RegisterChannel(const NotificationChannel& channel) override;
  std::vector<NotificationChannel> Channels() const override;
  int64_t Schedule(const LocalNotification& notification) override;
  std::vector<ScheduledNotification> Scheduled() const override;
  void CancelAll() override;
  std::string LastIntent() const override { return ""; }
  NotificationPermission Permission() const override;
  void RequestPermission() override;

  /// What the next permission request is answered, and after how many real seconds
  /// (desktop: granted after 0.1 s).
  void SetPermissionAnswer(bool granted, double afterSeconds);
  /// Scheduled notifications now (for the console).
  int scheduledCount() const;
  /// False when the store lives in memory only.
  bool IsPersistent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
