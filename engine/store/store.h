#pragma once
// The persistent key-value store: the game's player preferences (cash, gas, bikes owned,
// tutorial flags, settings). Every write is committed to disk before the call returns, so a
// crash or a kill never loses a value the game was told was saved.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

/// Creates `dir` and any missing parents with mode 0700 (data directories are private). When
/// `dir` itself already existed it must belong to this user (and not be a shared sticky folder
/// such as /tmp), else it is refused; one that others can read is tightened to 0700 with a log
/// line. Existing parents keep their mode. Returns true when `dir` is usable afterwards; on
/// failure logs an error line naming the path and the reason.
bool EnsurePrivateDirectory(const std::filesystem::path& dir);

/// A persistent map from string keys to int, float or string values, backed by one SQLite
/// file in WAL mode (synchronous=NORMAL: survives a process kill; only a power loss may drop
/// the last commits).
///
/// Keys are compared byte for byte (case-sensitive). Each key holds one value of one type;
/// a set with another type replaces both. Typed reads of a key stored with another type follow
/// the usual player-preferences rules:
///   - GetInt of a float or string key returns the default;
///   - GetFloat of an int key returns the int converted to float; of a string key, the default;
///   - GetString of an int or float key returns the default.
///
/// Failures never reach the caller: a file that is not a valid store is renamed aside and the
/// game starts from an empty store; a file that cannot be opened at all gives an in-memory
/// store; a write that fails keeps the value readable for the rest of the session. Each case
/// writes one error line (rt::Log::Error). Every member may be called from any thread (one
/// mutex guards the store).
class KeyValueStore {
 public:
  /// One stored value; the alternative index is the stored type (0 int, 1 float, 2 string).
  using Value = std::variant<int, float, std::string>;

  /// A key with its value, as listed by All().
  struct Entry {
    std::string key;
    Value value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  /// Opens (or creates, mode 0600) the store at `file`, creating its directory with mode 0700
  /// when missing.
  /// Never null. A file that is not a valid store (not SQLite, truncated, corrupt, or a SQLite
  /// file without this store's table) is renamed to "<file>.corrupt-<UTC timestamp>" (with
  /// "-2", "-3"... when that name is taken; earlier aside files are never overwritten) and an
  /// empty store is created at `file`. When the file cannot be opened at all (no permission,
  /// the directory cannot be made, locked by another process), the store lives in memory only.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  /// A store that lives in memory only and starts empty (tests, tools).
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// True when `key` holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// The int stored under `key`; `def` when absent or stored as a float or string.
  int GetInt(std::string_view key, int def = 0) const;
  /// The float stored under `key` (bit-exact, NaN and -0 included), an int key converted to
  /// float, or `def` when absent or stored as a string.
  float GetFloat(std::string_view key, float def = 0.f) const;
  /// The string stored under `key` (any bytes); `def` when absent or stored as a number.
  std::string GetString(std::string_view key, std::string def = "") const;

  /// Stores `value` under `key` (replacing any value of any type) and commits it.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  /// Removes `key`; nothing happens when it is absent.
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();

  /// Every key with its value, sorted by key (byte order). For reports and the debug console.
  std::vector<Entry> All() const;

  /// The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const;
  /// False when values live in memory only (no file could be opened), so nothing is saved.
  bool IsPersistent() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
