/*
 * Keeps notification channels, scheduled notifications and the permission answer in an SQLite
 * database, and falls back to an in-memory one when the file cannot be used. The constructor opens
 * the database and loads the saved permission; after that each method prepares a statement, binds
 * its values and steps it on the one shared connection. A channel must be registered before a
 * notification can be scheduled on it. The permission is also held in memory, where it passes
 * through Pending until the service clock delivers the answer.
 */
#include "engine/services/notifications.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/services/service_clock.h"
#include "engine/store/store.h"

namespace rt {

namespace {

const char* kLog = "notification store ";

// Run on each open. IF NOT EXISTS leaves a table of the same name as it is, whatever its columns,
// which is why OpenAt checks the columns separately. AUTOINCREMENT keeps ids of deleted
// notifications from being used again.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY, name TEXT NOT NULL, "
    "description TEXT NOT NULL, importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, fire_ms INTEGER NOT NULL, "
    "small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, intent TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// UTC time to the second, with no colons or spaces, so it can be part of a file name. Two calls
// within one second give the same text; SetAside adds a number for that case.
std::string UtcStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// The text is fetched before its byte count because fetching may convert the value and change the
// length. A NULL column becomes an empty string, and the explicit length keeps embedded zero
// bytes.
std::string Text(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(s, column)))
           : std::string();
}

void Bind(sqlite3_stmt* s, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be passed.
  // Parameter indexes start at 1, unlike the column indexes in Text.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Anything finer than a millisecond is cut off, so a fire time read back can differ slightly from
// the one passed in.
int64_t ToMillis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromMillis(int64_t ms) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::milliseconds(ms)));
}

}  // namespace

// Owns the connection and the permission state; the clock is borrowed and must outlive the calls
// that use it.
struct SqliteNotifications::Impl {
  std::filesystem::path file;
  sqlite3* db = nullptr;
  bool persistent = false;
  ServiceClock* clock = nullptr;
  // Shared only so that a pending answer can hold a weak reference and notice that the store is
  // gone.
  std::shared_ptr<NotificationPermission> permission =
      std::make_shared<NotificationPermission>(NotificationPermission::NotDetermined);
  bool answerGranted = true;
  double answerAfter = 0.1;

  ~Impl() { Close(); }

  void Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // Returns null when there is no open database or the SQL does not compile, so callers test the
  // result before binding anything.
  Statement Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      if (db) Log::Error(kLog + file.string() + ": " + sqlite3_errmsg(db));
      sqlite3_finalize(s);
      return nullptr;
    }
    return Statement(s);
  }

  // Accepts both a finished statement and a returned row as success. It reads the error from db,
  // so the statement must come from Prepare on an open connection.
  bool Step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error(kLog + file.string() + ": " + sqlite3_errmsg(db));
    return false;
  }

  // Opens `path` and makes sure it holds this store's tables; false when the file is not a
  // usable database (the caller then sets it aside).
  bool OpenAt(const std::string& path, bool& unusableFile) {
    unusableFile = false;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails; it carries the message and
      // still has to be closed.
      Log::Error(kLog + file.string() +
                 " cannot be opened: " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
      Close();
      return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    char* err = nullptr;
    // Constant statements only: nothing from outside is ever part of the SQL text.
    int e = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                         nullptr, &err);
    if (e == SQLITE_OK) e = sqlite3_exec(db, kSchema, nullptr, nullptr, &err);
    if (e == SQLITE_OK) {
      // A database with tables of the same names but another shape is not this store.
      e = sqlite3_exec(db,
                       "SELECT id, channel, title, body, fire_ms, small_icon, large_icon, intent "
                       "FROM notifications LIMIT 0; SELECT id, name, description, importance "
                       "FROM channels LIMIT 0; SELECT key, value FROM meta LIMIT 0;",
                       nullptr, nullptr, &err);
    }
    if (e != SQLITE_OK) {
      // The message is copied before it is freed. Without one, the text for the result code is
      // used.
      const std::string why = err ? err : sqlite3_errstr(e);
      sqlite3_free(err);
      // Only these codes say that the content is wrong; a missing column in the shape check gives
      // SQLITE_ERROR. Others, such as a busy database, leave the file in place and the store uses
      // memory for this run.
      unusableFile = e == SQLITE_NOTADB || e == SQLITE_CORRUPT || e == SQLITE_ERROR;
      Log::Error(kLog + file.string() + " is not usable: " + why);
      Close();
      return false;
    }
    return true;
  }

  // Renames the database and returns the new path, or an empty path if that failed. If
  // "n.db.corrupt-<stamp>" is taken it tries "-2", "-3" and so on up to "-999". OpenAt has closed
  // the connection by the time this runs.
  std::filesystem::path SetAside() {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    for (int n = 1; n < 1000; ++n) {
      std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
      std::error_code ec;
      if (std::filesystem::exists(aside, ec)) continue;
      std::filesystem::rename(file, aside, ec);
      if (ec) {
        Log::Error(kLog + file.string() + " could not be moved aside: " + ec.message());
        return {};
      }
      // SQLite finds these companions by the database's name, so leaving them behind would pair
      // them with the new empty file.
      for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) {
          std::filesystem::rename(companion, aside.string() + suffix, ec);
        }
      }
      return aside;
    }
    return {};
  }

  // Tries the file, then a fresh file after setting an unusable one aside, then memory. An empty
  // path goes straight to memory without an error line.
  void Open() {
    bool unusable = false;
    if (!file.empty()) {
      if (file.has_parent_path() && !EnsurePrivateDirectory(file.parent_path())) {
        Log::Error(kLog + file.string() +
                   ": its directory is not usable; keeping "
                   "notifications in memory only");
      } else if (OpenAt(file.string(), unusable)) {
        persistent = true;
      } else if (unusable) {
        const auto aside = SetAside();
        if (!aside.empty()) {
          Log::Error(kLog + file.string() + " was moved aside to " + aside.string() +
                     "; starting with an empty store");
          persistent = OpenAt(file.string(), unusable);
        }
      }
    }
    // Reached from each failed attempt above, including a second OpenAt that fails after the old
    // file was moved.
    if (!persistent) {
      if (!file.empty()) Log::Error(kLog + file.string() + ": keeping notifications in memory");
      OpenAt(":memory:", unusable);
    }
    LoadPermission();
  }

  // Any value other than the two known words leaves the state at NotDetermined. Pending is not
  // stored, so a request cut short by a shutdown starts over as NotDetermined or as the last saved
  // answer.
  void LoadPermission() {
    Statement s = Prepare("SELECT value FROM meta WHERE key = 'permission'");
    if (s && sqlite3_step(s.get()) == SQLITE_ROW) {
      const std::string v = Text(s.get(), 0);
      if (v == "granted") *permission = NotificationPermission::Granted;
      if (v == "denied") *permission = NotificationPermission::Denied;
    }
  }
};

SqliteNotifications::SqliteNotifications(const std::filesystem::path& file, ServiceClock& clock)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->clock = &clock;
  impl_->Open();
}

SqliteNotifications::~SqliteNotifications() = default;

// Registering an id again updates its name, description and importance in place. The numbered
// parameters let the update reuse the values bound for the insert.
bool SqliteNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    Log::Error("notifications: a channel needs an id");
    return false;
  }
  Statement s = impl_->Prepare(
      "INSERT INTO channels (id, name, description, importance) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT(id) DO UPDATE SET name = ?2, description = ?3, importance = ?4");
  if (!s) return false;
  Bind(s.get(), 1, channel.id);
  Bind(s.get(), 2, channel.name);
  Bind(s.get(), 3, channel.description);
  sqlite3_bind_int(s.get(), 4, static_cast<int>(channel.importance));
  return impl_->Step(s.get());
}

std::vector<NotificationChannel> SqliteNotifications::Channels() const {
  std::vector<NotificationChannel> out;
  Statement s =
      impl_->Prepare("SELECT id, name, description, importance FROM channels ORDER BY id");
  if (!s) return out;
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    NotificationChannel c;
    c.id = Text(s.get(), 0);
    c.name = Text(s.get(), 1);
    c.description = Text(s.get(), 2);
    // A stored number outside the range is pulled to the nearest end before the cast: 9 becomes 4
    // and -1 becomes 0.
    const int imp = std::clamp(sqlite3_column_int(s.get(), 3), 0, 4);
    c.importance = static_cast<NotificationImportance>(imp);
    out.push_back(std::move(c));
  }
  return out;
}

// Returns the new row's id, or -1 when the channel is unknown or a statement fails. The fire time
// is stored as given, even if it has already passed.
int64_t SqliteNotifications::Schedule(const LocalNotification& n) {
  {
    // The table has no foreign key on the channel, so this lookup is what keeps notifications off
    // unregistered channels. The inner block finalizes it before the insert.
    Statement c = impl_->Prepare("SELECT 1 FROM channels WHERE id = ?1");
    if (!c) return -1;
    Bind(c.get(), 1, n.channelId);
    if (sqlite3_step(c.get()) != SQLITE_ROW) {
      Log::Error("notifications: channel '" + n.channelId +
                 "' is not registered; the notification was not scheduled");
      return -1;
    }
  }
  Statement s = impl_->Prepare(
      "INSERT INTO notifications (channel, title, body, fire_ms, small_icon, large_icon, intent) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  if (!s) return -1;
  Bind(s.get(), 1, n.channelId);
  Bind(s.get(), 2, n.title);
  Bind(s.get(), 3, n.text);
  sqlite3_bind_int64(s.get(), 4, ToMillis(n.fireTime));
  Bind(s.get(), 5, n.smallIcon);
  Bind(s.get(), 6, n.largeIcon);
  Bind(s.get(), 7, n.intentData);
  if (!impl_->Step(s.get())) return -1;
  // Read straight after the insert, because a later insert on this connection, such as the saved
  // permission, would replace the value.
  return sqlite3_last_insert_rowid(impl_->db);
}

std::vector<ScheduledNotification> SqliteNotifications::Scheduled() const {
  std::vector<ScheduledNotification> out;
  // Sorted by fire time, with ties in the order they were scheduled. There is no time filter, so
  // notifications whose time has passed are listed too.
  Statement s = impl_->Prepare(
      "SELECT id, channel, title, body, fire_ms, small_icon, large_icon, intent "
      "FROM notifications ORDER BY fire_ms, id");
  if (!s) return out;
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    ScheduledNotification n;
    n.id = sqlite3_column_int64(s.get(), 0);
    n.notification.channelId = Text(s.get(), 1);
    n.notification.title = Text(s.get(), 2);
    n.notification.text = Text(s.get(), 3);
    n.notification.fireTime = FromMillis(sqlite3_column_int64(s.get(), 4));
    n.notification.smallIcon = Text(s.get(), 5);
    n.notification.largeIcon = Text(s.get(), 6);
    n.notification.intentData = Text(s.get(), 7);
    out.push_back(std::move(n));
  }
  return out;
}

// Channels and the saved permission stay, and new ids continue after the deleted ones.
void SqliteNotifications::CancelAll() {
  Statement s = impl_->Prepare("DELETE FROM notifications");
  if (s) impl_->Step(s.get());
}

NotificationPermission SqliteNotifications::Permission() const {
  return *impl_->permission;
}

// A call while an answer is pending is ignored. After an answer, a new call goes back to Pending
// and asks again.
void SqliteNotifications::RequestPermission() {
  if (*impl_->permission == NotificationPermission::Pending) return;
  *impl_->permission = NotificationPermission::Pending;
  std::weak_ptr<NotificationPermission> weak = impl_->permission;
  // Copied now, so a later SetPermissionAnswer affects the next request and not this one.
  const bool granted = impl_->answerGranted;
  // The callback uses this raw pointer only after locking the weak one, since Impl holds the sole
  // lasting reference to the permission. This relies on the callback and the destructor not
  // running at the same time.
  Impl* impl = impl_.get();
  impl_->clock->After(impl_->answerAfter, [weak, granted, impl] {
    auto state = weak.lock();  // gone with the store: the answer is dropped
    if (!state) return;
    *state = granted ? NotificationPermission::Granted : NotificationPermission::Denied;
    Statement s = impl->Prepare(
        "INSERT INTO meta (key, value) VALUES ('permission', ?1) "
        "ON CONFLICT(key) DO UPDATE SET value = ?1");
    if (s) {
      // These words must match the ones LoadPermission compares. The in-memory state has already
      // changed, so if the write fails the answer holds for this run only.
      Bind(s.get(), 1, granted ? "granted" : "denied");
      impl->Step(s.get());
    }
  });
}

void SqliteNotifications::SetPermissionAnswer(bool granted, double afterSeconds) {
  impl_->answerGranted = granted;
  // A negative delay becomes 0.
  impl_->answerAfter = std::max(0.0, afterSeconds);
}

// Counts every stored row, whether or not its time has passed. A failed query also gives 0.
int SqliteNotifications::scheduledCount() const {
  Statement s = impl_->Prepare("SELECT COUNT(*) FROM notifications");
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int(s.get(), 0);
}

// False both for an empty path and after falling back to memory; in either case the data is gone
// when the store is destroyed.
bool SqliteNotifications::IsPersistent() const {
  return impl_->persistent;
}

RT_INSPECT(NotificationChannel) {
  RT_FIELDS(i, id, name, description, importance);
}

RT_INSPECT(SqliteNotifications) {
  RT_OPS(i, scheduledCount, CancelAll, LastIntent, Permission, RequestPermission, IsPersistent);
}

}  // namespace rt
