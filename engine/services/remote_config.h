#pragma once
// The remote configuration client: check the service, fetch a document of key/value pairs,
// activate it, read values as text or as numbers.
//
// The embedded client reads its document from (first match wins):
//   1. a scenario override (SetScenario): the bundled defaults with the scenario's values
//      merged over them, delivered after the scenario's latency on the service clock;
//   2. `source` when it starts with "http://" or "https://": an HTTP GET through a worker
//      thread, with connect and read timeouts, so a dead or slow server ends in Failed;
//   3. `source` as a file path when it is not empty;
//   4. the bundled document (content/data/remote_config_defaults.json).
// The document is one JSON object. Strings are taken as they are; numbers become their
// shortest text ("12.9", "2"); true/false become "true"/"false"; arrays and objects become their
// compact JSON text; null becomes "". Anything else (not JSON, not an object, too large) makes the
// fetch Failed with an error line in the log.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "engine/inspect/json_value.h"

namespace rt {

class ServiceClock;

/// Outcome of CheckDependencies.
enum class DependencyStatus {
  Available = 0,    ///< the service can be used
  Unavailable = 1,  ///< the service cannot be used this run; fetches fail
};

/// Outcome of Fetch.
enum class FetchStatus {
  Succeeded = 0,  ///< a document was fetched; Activate makes it readable
  Failed = 1,     ///< no document (unreachable, timed out, HTTP error, malformed, unavailable)
  Cancelled = 2,  ///< a newer Fetch replaced this one, or the client shut down
};

/// Where a value came from.
enum class ConfigValueSource {
  Static = 0,  ///< the key is not in the active document: text "" and no number
  Remote = 1,  ///< the key is in the active document
};

/// One value of the active document, as the game reads it.
struct ConfigValue {
  RT_INSPECTABLE(ConfigValue)
 public:
  /// The value as text; "" for a missing key.
  std::string text;
  ConfigValueSource source = ConfigValueSource::Static;

  /// The value as text (same as `text`).
  const std::string& StringValue() const { return text; }
  /// Reads the text as a finite number: optional surrounding spaces, then a decimal number in
  /// C syntax ("12", "-3.5", "1e3", "0x10" is rejected). Empty, non-numeric, partly numeric
  /// ("12abc"), infinite or NaN text FAILS: returns false and leaves `out` unchanged, so a
  /// caller that writes into its field keeps the old value.
  bool TryNumber(double& out) const;
};

/// The remote configuration service. Every completion runs on the main thread (posted through
/// rt::MainThread::Post), never inside the call that started it.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  /// Checks (and would fix) what the service needs; `done` gets Available or Unavailable.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// Fetches a fresh document. `cacheAgeSeconds` is the oldest cached copy the caller accepts;
  /// the embedded client never caches, so every fetch is fresh whatever the age. A fetch
  /// started while another is running cancels the older one (its `done` gets Cancelled).
  virtual void Fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) = 0;
  /// Makes the last fetched document the active one. The switch happens inside this call, so
  /// values read right after it (without waiting for `done`) already are the fetched ones.
  /// `done` (may be empty) gets true when a fetched document was activated, false when there
  /// was nothing new to activate.
  virtual void Activate(std::function<void(bool activated)> done = {}) = 0;
  /// The active value of `key`; a missing key (or no active document yet) gives text "" with
  /// source Static.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  /// Every key of the active document, sorted.
  virtual std::vector<std::string> Keys() const = 0;
};

/// A scenario's "remote" member: how the service behaves in this run.
struct RemoteScenario {
  /// "ok", "fail" or "unavailable".
  enum class Status { Ok = 0, Fail = 1, Unavailable = 2 };
  Status status = Status::Ok;
  /// Real seconds (on the service clock) before a fetch completes. A latency past the client's
  /// timeout ends the fetch as Failed when the timeout runs out, as a slow server would.
  double latencySeconds = 0;
  /// Values merged over the bundled document (key → value text).
  std::map<std::string, std::string> values;
};

/// How the embedded client is set up for a run.
struct RemoteConfigSettings {
  /// `--remote-config`: an http:// or https:// URL, a file path, or "" for the bundled document.
  /// Other URL schemes ("ftp://", "file://") are refused: fetches fail with a log line.
  std::string source;
  /// The bundled document (content/data/remote_config_defaults.json).
  std::filesystem::path bundledDocument;
  /// Connect and read timeout of an HTTP fetch, and the longest a fetch may take in total
  /// (also applied to a scenario's latency), in real seconds. Clamped to 0.05 .. 60.
  double timeoutSeconds = 5.0;
  /// Largest document accepted, in bytes; a larger one fails the fetch.
  size_t maxDocumentBytes = 1 << 20;
};

/// The embedded client (see the top of this file for its sources).
class EmbeddedRemoteConfig final : public RemoteConfigService {
  RT_INSPECTABLE(EmbeddedRemoteConfig)
 public:
  /// `clock` must outlive the client.
  EmbeddedRemoteConfig(RemoteConfigSettings settings, ServiceClock& clock);
  /// Shuts a running HTTP request down at once and waits for its thread. A completion still
  /// owed is dropped, never run: whoever asked may be gone with this run.
  ~EmbeddedRemoteConfig() override;
  EmbeddedRemoteConfig(const EmbeddedRemoteConfig&) = delete;
  EmbeddedRemoteConfig& operator=(const EmbeddedRemoteConfig&) = delete;

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void Fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) override;
  void Activate(std::function<void(bool activated)> done = {}) override;
  ConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;

  /// Replaces the source with a scenario override for the rest of the run.
  void SetScenario(const RemoteScenario& scenario);
  /// Drops the scenario override (back to the settings' source).
  void ClearScenario();
  /// The active value of `key` as text ("" when missing); what "remote.KEY" paths read.
  std::string Text(const std::string& key) const;
  /// Fetches started so far, and those that ended in each status (for tests and the console).
  int fetchesStarted() const;
  FetchStatus lastFetchStatus() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

/// Reads a scenario's "remote" member ({"status", "latency", "values"}) into `out`.
/// Returns "" when it was good, else an error text naming the bad member (`out` then keeps the
/// members that were good). Values may be texts or numbers (numbers become their shortest
/// text); booleans become "true"/"false".
std::string ParseRemoteScenario(const inspect::Json& remote, RemoteScenario& out);

}  // namespace rt
