#include "engine/store/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace rt {
namespace {

// On disk: one row per key. `type` is the Value alternative index. Ints are INTEGER; floats are
// their 32-bit IEEE pattern as an INTEGER, because SQLite turns a NaN REAL into NULL and the
// pattern keeps every float (NaN payloads, -0) bit-exact; strings are TEXT of any bytes.
// `value` has no declared type so SQLite never converts what it is given.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL);"
    "PRAGMA user_version=1;";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";

// Another game instance writing the same file holds the lock for microseconds; wait that long,
// but never long enough to freeze a frame noticeably.
constexpr int kBusyTimeoutMs = 200;

using Value = KeyValueStore::Value;
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// SQLite reads a null pointer as SQL NULL, so an empty view must still point at something.
const char* TextOf(std::string_view text) {
  return text.empty() ? "" : text.data();
}

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  int Prepare(sqlite3* db, const char* sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* get() const { return stmt_; }

  // Steps once and makes the statement ready for its next use, whatever the outcome.
  int RunOnce() {
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return rc;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs a single-row, single-column query (a pragma) and returns its text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  Statement st;
  int rc = st.Prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    out = text ? text : "";
    return SQLITE_OK;
  }
  out.clear();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames `from` to `to` only when `to` does not exist, so an earlier aside file is never lost.
// Returns 0 or an errno value (EEXIST when `to` is taken).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// Moves the store file and its WAL companions aside; returns the new name, or empty (and logs)
// when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  std::filesystem::path aside;
  int err = EEXIST;
  for (int n = 1; n <= 1000 && err == EEXIST; ++n) {
    aside = n == 1 ? base : base + "-" + std::to_string(n);
    err = RenameNoReplace(file, aside);
  }
  if (err != 0) {
    Log::Error("key-value store " + Quoted(file) + ": could not move the damaged file aside (" +
               std::strerror(err) + ")");
    return {};
  }
  // A WAL left beside a fresh empty file would be replayed into it, so it goes along.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = file.string() + suffix;
    std::error_code ec;
    if (!std::filesystem::exists(companion, ec)) continue;
    const int e = RenameNoReplace(companion, aside.string() + suffix);
    if (e != 0) {
      Log::Error("key-value store " + Quoted(file) + ": could not move " + Quoted(companion) +
                 " aside (" + std::strerror(e) + ")");
      return {};
    }
  }
  return aside;
}

}  // namespace

// An existing data directory must be the player's own, and nobody else may read it: the saves
// and the analytics log are private.
bool KeepPrivate(const std::filesystem::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    Log::Error("cannot use directory " + Quoted(dir) + ": " + std::strerror(errno));
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    Log::Error("refusing directory " + Quoted(dir) + " for saves: it belongs to user " +
               std::to_string(st.st_uid) + ", not to this player (user " +
               std::to_string(::geteuid()) + ")");
    return false;
  }
  if ((st.st_mode & S_ISVTX) != 0) {
    // A shared folder such as /tmp: tightening it would lock every other user out.
    Log::Error("refusing directory " + Quoted(dir) +
               " for saves: it is a shared folder (sticky bit); name a folder of your own");
    return false;
  }
  if ((st.st_mode & 077) == 0) return true;
  if (::chmod(dir.c_str(), 0700) != 0) {
    Log::Error("refusing directory " + Quoted(dir) + " for saves: it is readable by others and " +
               "cannot be made private (" + std::strerror(errno) + ")");
    return false;
  }
  char was[8];
  std::snprintf(was, sizeof was, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  Log::Info("made directory " + Quoted(dir) + " private (mode " + was + " to 0700)");
  return true;
}

bool EnsurePrivateDirectory(const std::filesystem::path& dir) {
  if (dir.empty()) return true;
  std::filesystem::path sofar;
  bool existed = true;
  for (const auto& part : dir) {
    sofar /= part;
    struct stat st {};
    if (::stat(sofar.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      Log::Error("cannot create directory " + Quoted(dir) + ": " + Quoted(sofar) +
                 " exists and is not a directory");
      return false;
    }
    if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
      Log::Error("cannot create directory " + Quoted(sofar) + ": " + std::strerror(errno));
      return false;
    }
    existed = false;
  }
  return !existed || KeepPrivate(dir);
}

struct KeyValueStore::Impl {
  std::filesystem::path file;
  sqlite3* db = nullptr;
  Statement upsert, erase, eraseAll;
  std::map<std::string, Value, std::less<>> values;
  // Keys whose last write failed; each successful write retries them, so a passing problem
  // (a full disk that gets space back) loses nothing.
  std::set<std::string, std::less<>> unsaved;
  bool unsavedClear = false;
  mutable std::mutex mutex;

  ~Impl() { Close(); }

  void Close() {
    upsert.Finalize();
    erase.Finalize();
    eraseAll.Finalize();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  enum class Outcome { Ok, NotAStore, Unavailable };
  struct Attempt {
    Outcome outcome;
    std::string reason;
  };

  Attempt Fail(Outcome outcome, std::string reason) {
    Close();
    return {outcome, std::move(reason)};
  }
  Attempt FailRc(int rc, const std::string& what) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_NOTADB)
      return Fail(Outcome::NotAStore, "a file that is not a SQLite database");
    if (IsDamage(rc)) return Fail(Outcome::NotAStore, "a damaged SQLite file (" + msg + ")");
    return Fail(Outcome::Unavailable, what + ": " + msg);
  }

  Attempt TryOpen();
  Attempt CheckSchema(bool& isNew);
  Attempt Load();
  bool Run(Statement& st, const std::string& what);
  bool WriteKey(std::string_view key);
  void Save(std::string_view key);
  void FlushUnsaved();
};

KeyValueStore::Impl::Attempt KeyValueStore::Impl::TryOpen() {
  values.clear();
  // SQLite would create the file 0644 (and its WAL companions with the file's mode): make it
  // private first. An empty file is a new database to SQLite.
  if (const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) {
    ::close(fd);
  }
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FailRc(rc, "cannot open");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint a WAL into it: a damaged
  // file is moved aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  rc = QueryText(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return FailRc(rc, "cannot read");
  if (check != "ok") return Fail(Outcome::NotAStore, "a damaged SQLite file (" + check + ")");

  bool isNew = false;
  Attempt schema = CheckSchema(isNew);
  if (schema.outcome != Outcome::Ok) return schema;

  std::string mode;
  rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return FailRc(rc, "cannot switch to WAL");
  if (mode != "wal") {
    Log::Error("key-value store " + Quoted(file) + ": journal mode is '" + mode +
               "' instead of WAL; writes are still committed one by one");
  }
  // Per connection, so on every open: WAL + NORMAL survives a process kill without an fsync
  // per write.
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailRc(rc, "cannot set synchronous");

  if (isNew) {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailRc(rc, "cannot create the table");
  }

  if ((rc = upsert.Prepare(db, kUpsert)) != SQLITE_OK ||
      (rc = erase.Prepare(db, kDelete)) != SQLITE_OK ||
      (rc = eraseAll.Prepare(db, kDeleteAll)) != SQLITE_OK) {
    if ((rc & 0xff) == SQLITE_ERROR) {
      return Fail(Outcome::NotAStore, std::string("a SQLite file whose 'kv' table has another "
                                                  "layout (") +
                                          sqlite3_errmsg(db) + ")");
    }
    return FailRc(rc, "cannot prepare");
  }

  Attempt loaded = Load();
  if (loaded.outcome != Outcome::Ok) return loaded;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Outcome::Ok, {}};
}

// The file must be empty (a new store) or hold a `kv` table with exactly our three columns.
KeyValueStore::Impl::Attempt KeyValueStore::Impl::CheckSchema(bool& isNew) {
  std::string tables;
  int rc = QueryText(db, "SELECT count(*) FROM sqlite_master", tables);
  if (rc != SQLITE_OK) return FailRc(rc, "cannot read the schema");
  isNew = tables == "0";
  if (isNew) return {Outcome::Ok, {}};

  Statement info;
  rc = info.Prepare(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid");
  if (rc != SQLITE_OK) return FailRc(rc, "cannot read the schema");
  std::string columns;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
    if (!columns.empty()) columns += ", ";
    columns += name ? name : "";
  }
  if (rc != SQLITE_DONE) return FailRc(rc, "cannot read the schema");
  if (columns.empty()) {
    return Fail(Outcome::NotAStore, "a SQLite file without the store's 'kv' table");
  }
  if (columns != "key, type, value") {
    return Fail(Outcome::NotAStore,
                "a SQLite file whose 'kv' table has the columns (" + columns + ")");
  }
  return {Outcome::Ok, {}};
}

KeyValueStore::Impl::Attempt KeyValueStore::Impl::Load() {
  Statement all;
  int rc = all.Prepare(db, kSelectAll);
  if (rc != SQLITE_OK) return FailRc(rc, "cannot read");
  int skipped = 0;
  std::string firstSkipped;
  sqlite3_stmt* st = all.get();
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(st, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_int(st, 1);
    const int storage = sqlite3_column_type(st, 2);
    const sqlite3_int64 number = sqlite3_column_int64(st, 2);
    if (type == kInt && storage == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max()) {
      values.emplace(std::move(key), static_cast<int>(number));
    } else if (type == kFloat && storage == SQLITE_INTEGER && number >= 0 &&
               number <= std::numeric_limits<std::uint32_t>::max()) {
      values.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    } else if (type == kString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 2));
      values.emplace(
          std::move(key),
          std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2))));
    } else {
      if (skipped++ == 0) firstSkipped = key;
    }
  }
  if (rc != SQLITE_DONE) return FailRc(rc, "cannot read");
  if (skipped > 0) {
    Log::Error("key-value store " + Quoted(file) + ": ignored " + std::to_string(skipped) +
               " entries with an unknown type or value (first: '" + firstSkipped + "')");
  }
  return {Outcome::Ok, {}};
}

bool KeyValueStore::Impl::Run(Statement& st, const std::string& what) {
  if (st.RunOnce() == SQLITE_DONE) return true;
  Log::Error("key-value store " + Quoted(file) + ": could not save " + what + " (" +
             sqlite3_errmsg(db) + "); the change is kept for this session only");
  return false;
}

// Writes the in-memory state of `key` (its value, or its absence) to the file.
bool KeyValueStore::Impl::WriteKey(std::string_view key) {
  const std::string what = "'" + std::string(key) + "'";
  const auto it = values.find(key);
  if (it == values.end()) {
    sqlite3_bind_text(erase.get(), 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(erase, what);
  }
  sqlite3_stmt* st = upsert.get();
  sqlite3_bind_text(st, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(st, 2, static_cast<int>(it->second.index()));
  if (const int* i = std::get_if<int>(&it->second)) {
    sqlite3_bind_int64(st, 3, *i);
  } else if (const float* f = std::get_if<float>(&it->second)) {
    sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
  } else {
    const std::string& text = std::get<std::string>(it->second);
    sqlite3_bind_text(st, 3, TextOf(text), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return Run(upsert, what);
}

void KeyValueStore::Impl::Save(std::string_view key) {
  if (!db) return;
  if (!WriteKey(key)) {
    unsaved.emplace(key);
    return;
  }
  if (const auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
  FlushUnsaved();
}

// Retries the writes that failed earlier in this session, stopping at the first that still fails.
void KeyValueStore::Impl::FlushUnsaved() {
  if (unsavedClear) {
    if (!Run(eraseAll, "the deletion of every key")) return;
    unsavedClear = false;
    // The clear removed every row, including those written since it failed.
    for (const auto& entry : values) unsaved.insert(entry.first);
  }
  while (!unsaved.empty()) {
    if (!WriteKey(*unsaved.begin())) return;
    unsaved.erase(unsaved.begin());
  }
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>()));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
  auto impl = std::make_unique<Impl>();
  const auto inMemory = [&](const std::string& reason) {
    Log::Error("key-value store " + Quoted(file) + ": " + reason +
               "; values are kept in memory for this session only");
    impl->file.clear();
    impl->values.clear();
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
  };
  if (file.empty()) return inMemory("no file name given");
  if (!EnsurePrivateDirectory(file.parent_path())) return inMemory("cannot create its directory");
  impl->file = file;

  Impl::Attempt attempt = impl->TryOpen();
  if (attempt.outcome == Impl::Outcome::NotAStore) {
    const std::filesystem::path aside = MoveAside(file);
    if (aside.empty()) return inMemory("found " + attempt.reason + " that could not be moved");
    Log::Error("key-value store " + Quoted(file) + ": found " + attempt.reason + "; moved it to " +
               Quoted(aside) + " and starting from an empty store");
    attempt = impl->TryOpen();
  }
  if (attempt.outcome != Impl::Outcome::Ok) return inMemory(attempt.reason);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->values.find(key) != impl_->values.end();
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  std::lock_guard lock(impl_->mutex);
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  std::lock_guard lock(impl_->mutex);
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
  std::lock_guard lock(impl_->mutex);
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : def;
}

namespace {
template <class T>
void Assign(std::map<std::string, Value, std::less<>>& values, std::string_view key, T value) {
  const auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), Value(std::move(value)));
  } else {
    it->second = Value(std::move(value));
  }
}
}  // namespace

void KeyValueStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(impl_->mutex);
  Assign(impl_->values, key, value);
  impl_->Save(key);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(impl_->mutex);
  Assign(impl_->values, key, value);
  impl_->Save(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  Assign(impl_->values, key, std::string(value));
  impl_->Save(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->Save(key);
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  impl_->values.clear();
  impl_->unsaved.clear();
  if (!impl_->db) return;
  impl_->unsavedClear = !impl_->Run(impl_->eraseAll, "the deletion of every key");
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<Entry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) out.push_back({key, value});
  return out;
}

const std::filesystem::path& KeyValueStore::File() const {
  return impl_->file;
}

bool KeyValueStore::IsPersistent() const {
  return impl_->db != nullptr;
}

}  // namespace rt
