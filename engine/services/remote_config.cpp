/*
 * Loads a flat set of text values from a JSON document and serves them by key. Fetch takes the
 * document from a scenario, a local file or an HTTP worker thread, and each outcome ends in
 * Impl::Finish on the main thread, which parks the values in `fetched`. They become readable only
 * when Activate moves them to `active`. Fetch ids tie an outcome to its request, so a late answer
 * to a replaced fetch is ignored. Delayed closures hold weak references to Impl, and the
 * destructor cancels and joins the workers.
 */
#include "engine/services/remote_config.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/inspect/inspector.h"
#include "engine/json/document.h"
#include "engine/services/http_transport.h"
#include "engine/services/service_clock.h"

namespace rt {

namespace {

using Values = std::map<std::string, std::string>;

const char* kLogPrefix = "remote configuration: ";

// Strings are taken without the quotes that dump() would add. A null becomes empty text but its
// key stays in the map, so GetValue still reports it as Remote.
std::string TextOf(const json::Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();  // numbers in their shortest form; arrays and objects as compact JSON
}

// Reads a document into values; false with `error` when it is not one JSON object.
bool ParseDocument(const std::string& text, Values& out, std::string& error) {
  json::Result r = json::Parse(text);
  if (!r.ok()) {
    error = r.status == json::Status::Invalid
                ? "not JSON (" + r.error + ")"
                : std::string("the document is ") + ToString(r.status);
    return false;
  }
  if (!r.value.is_object()) {
    error = "the document is not a JSON object";
    return false;
  }
  // Cleared only after both checks have passed, so a failed parse leaves the caller's map as it
  // was.
  out.clear();
  for (auto it = r.value.begin(); it != r.value.end(); ++it) out[it.key()] = TextOf(it.value());
  return true;
}

bool ReadFile(const std::filesystem::path& file, size_t maxBytes, std::string& out,
              std::string& error) {
  // The error_code overloads report through `ec` instead of throwing. A directory fails the
  // regular-file test too and gets the same message as a missing file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return false;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // Checked before anything is read, so an oversized file costs no memory. A file of exactly
  // maxBytes is accepted.
  if (size > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Tells a URL from a path by the separator alone: C:/data/a.json has only one slash after the
// colon and counts as a path. Whether the scheme is usable is left to ParseHttpUrl.
bool IsUrl(const std::string& source) {
  return source.find("://") != std::string::npos;
}

}  // namespace

// Must be owned by a shared_ptr, because weak_from_this is what lets delayed outcomes notice that
// the client is gone.
struct EmbeddedRemoteConfig::Impl : std::enable_shared_from_this<Impl> {
  RemoteConfigSettings settings;
  ServiceClock* clock = nullptr;
  // While set, it takes precedence over settings.source.
  std::optional<RemoteScenario> scenario;

  Values active;
  // Optional, so that a fetched document with no keys still differs from nothing fetched: Activate
  // reports true for the first and false for the second.
  std::optional<Values> fetched;

  // The fetch whose completion is still owed; older ones were answered Cancelled.
  uint64_t pendingId = 0;
  std::function<void(FetchStatus)> pendingDone;
  // Starts at 1 because a pendingId of 0 means that no fetch is waiting.
  uint64_t nextId = 1;

  int fetchesStarted = 0;
  // Reads Failed until a first fetch ends. Cancelled goes only to the replaced fetch's callback
  // and is not recorded here.
  FetchStatus lastStatus = FetchStatus::Failed;

  struct Worker {
    std::thread thread;
    // Shared with the thread, so the flag stays put when the vector moves its Worker entries.
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::mutex workersMutex;
  std::vector<Worker> workers;
  // Shuts running requests down when the client goes away, so shutdown never waits on a
  // server that stopped answering.
  std::shared_ptr<services_detail::HttpCancel> cancel =
      std::make_shared<services_detail::HttpCancel>();

  // Keeps the limit between 0.05 and 60 seconds: a setting of 0 gives 0.05, and 300 gives 60.
  double Timeout() const { return std::clamp(settings.timeoutSeconds, 0.05, 60.0); }

  // Main thread: ends fetch `id` unless a newer fetch replaced it.
  void Finish(uint64_t id, FetchStatus status, std::optional<Values> values,
              const std::string& failure) {
    // If fetch 2 replaced fetch 1, the late result of 1 arrives with id 1 while pendingId is 2,
    // and is dropped here.
    if (id != pendingId) return;
    pendingId = 0;
    // The pending state is emptied before the callback runs, so the callback can start a new fetch
    // without that one being cleared afterwards.
    auto done = std::move(pendingDone);
    pendingDone = nullptr;
    if (status == FetchStatus::Succeeded) {
      // Replaces values that were fetched but not yet activated. A failed fetch leaves such values
      // in place.
      fetched = std::move(values);
    } else if (!failure.empty()) {
      Log::Error(kLogPrefix + failure);
    }
    lastStatus = status;
    if (done) done(status);
  }

  // Posts the outcome of fetch `id` after `delay` real seconds on the service clock.
  void FinishAfter(double delay, uint64_t id, FetchStatus status, std::optional<Values> values,
                   std::string failure) {
    std::weak_ptr<Impl> weak = weak_from_this();
    // The lambda is mutable so that the values can be moved out of it instead of copied.
    clock->After(delay, [weak, id, status, values = std::move(values),
                         failure = std::move(failure)]() mutable {
      if (auto self = weak.lock()) self->Finish(id, status, std::move(values), failure);
    });
  }

  void StartScenarioFetch(uint64_t id) {
    const RemoteScenario& s = *scenario;
    const double latency = std::max(0.0, s.latencySeconds);
    // The order of the tests decides the outcome: unavailable answers with no latency, and a
    // timeout comes before a scripted failure. With a timeout of 5 s, a latency of 8 s times out
    // after 5 s even when the status is Fail; a latency of exactly 5 s does not time out.
    if (s.status == RemoteScenario::Status::Unavailable) {
      FinishAfter(0, id, FetchStatus::Failed, std::nullopt, "the service is unavailable");
      return;
    }
    if (latency > Timeout()) {
      FinishAfter(Timeout(), id, FetchStatus::Failed, std::nullopt,
                  "fetch timed out after " + std::to_string(Timeout()) + " s");
      return;
    }
    if (s.status == RemoteScenario::Status::Fail) {
      FinishAfter(latency, id, FetchStatus::Failed, std::nullopt, "fetch failed (scenario)");
      return;
    }
    Values values;
    std::string text;
    std::string error;
    if (!ReadFile(settings.bundledDocument, settings.maxDocumentBytes, text, error) ||
        !ParseDocument(text, values, error)) {
      // The std::string wrapper is needed because two character pointers cannot be added.
      Log::Error(kLogPrefix + std::string("the bundled document ") +
                 settings.bundledDocument.string() + " is not usable (" + error +
                 "); serving the scenario's values alone");
      values.clear();
    }
    // Scenario values are laid over the bundled ones: a=1, b=2 with a scenario of b=3, c=4 gives
    // a=1, b=3, c=4.
    for (const auto& [k, v] : s.values) values[k] = v;
    FinishAfter(latency, id, FetchStatus::Succeeded, std::move(values), "");
  }

  void StartFileFetch(uint64_t id, const std::filesystem::path& file) {
    // A local document is small and read at once, so runs with the same seed complete their
    // fetches on the same frame; only the network goes through a worker thread.
    std::string text;
    std::string error;
    Values values;
    if (!ReadFile(file, settings.maxDocumentBytes, text, error)) {
      FinishAfter(0, id, FetchStatus::Failed, std::nullopt,
                  "fetch failed: " + file.string() + ": " + error);
    } else if (!ParseDocument(text, values, error)) {
      FinishAfter(0, id, FetchStatus::Failed, std::nullopt,
                  "fetch failed: " + file.string() + ": " + error);
    } else {
      FinishAfter(0, id, FetchStatus::Succeeded, std::move(values), "");
    }
  }

  void StartHttpFetch(uint64_t id, const std::string& url) {
    services_detail::HttpUrl parsed;
    std::string error;
    if (!services_detail::ParseHttpUrl(url, parsed, error)) {
      FinishAfter(0, id, FetchStatus::Failed, std::nullopt,
                  "fetch failed: '" + url + "': " + error);
      return;
    }
    // The worker gets copies and a weak reference, so it reads no Impl member while the main
    // thread may be changing it.
    std::weak_ptr<Impl> weak = weak_from_this();
    const double timeout = Timeout();
    const size_t maxBytes = settings.maxDocumentBytes;
    std::lock_guard lock(workersMutex);
    ReapFinishedLocked();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The thread shares ownership of the token, which therefore outlives the raw pointer given to
    // HttpGet.
    auto cancelToken = cancel;
    try {
      std::thread t([weak, id, parsed, url, timeout, maxBytes, finished, cancelToken] {
        services_detail::HttpResponse r =
            services_detail::HttpGet(parsed, timeout, maxBytes, cancelToken.get());
        Values values;
        std::string failure;
        bool ok = r.ok;
        if (ok) {
          std::string parseError;
          ok = ParseDocument(r.body, values, parseError);
          if (!ok) failure = "fetch failed: " + url + ": " + parseError;
        } else {
          failure = "fetch failed: " + url + ": " + r.error;
        }
        // Finish changes unlocked state and runs the game's callback, so the result goes back to
        // the main thread.
        MainThread::Post([weak, id, ok, values = std::move(values), failure]() mutable {
          if (auto self = weak.lock()) {
            self->Finish(id, ok ? FetchStatus::Succeeded : FetchStatus::Failed,
                         ok ? std::optional<Values>(std::move(values)) : std::nullopt, failure);
          }
        });
        // Set as the last step, so a join after seeing it waits only for the thread to return.
        finished->store(true);
      });
      workers.push_back(Worker{std::move(t), finished});
    } catch (const std::exception& e) {
      // std::thread throws when the system cannot start one; the fetch then still ends, as Failed,
      // and its callback is answered.
      FinishAfter(0, id, FetchStatus::Failed, std::nullopt,
                  std::string("fetch failed: no worker thread (") + e.what() + ")");
    }
  }

  // Finished threads are joined when the next fetch starts (never waiting on the main
  // thread); the rest at shutdown, each ending within its timeout.
  void ReapFinishedLocked() {
    std::erase_if(workers, [](Worker& w) {
      if (!w.finished->load()) return false;
      // Joined before the entry is erased, since destroying a joinable std::thread ends the
      // program.
      if (w.thread.joinable()) w.thread.join();
      return true;
    });
  }

  void JoinAll() {
    std::vector<Worker> all;
    {
      std::lock_guard lock(workersMutex);
      // The list is taken under the lock and joined outside it, so the mutex is not held during a
      // wait.
      all.swap(workers);
    }
    for (auto& w : all) {
      if (w.thread.joinable()) w.thread.join();
    }
  }
};

EmbeddedRemoteConfig::EmbeddedRemoteConfig(RemoteConfigSettings settings, ServiceClock& clock)
    : impl_(std::make_shared<Impl>()) {
  impl_->settings = std::move(settings);
  // Kept as a pointer, so the clock must outlive this object.
  impl_->clock = &clock;
}

EmbeddedRemoteConfig::~EmbeddedRemoteConfig() {
  // A pending completion is dropped, not run: whoever asked may be gone with this run.
  impl_->pendingId = 0;
  impl_->pendingDone = nullptr;
  // Cancel comes before the joins; otherwise shutdown could wait for a running request's full
  // timeout.
  impl_->cancel->Cancel();
  impl_->JoinAll();
}

void EmbeddedRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
  if (!done) return;
  // The answer is fixed at the time of the call. Only an Unavailable scenario makes it negative; a
  // scenario with Fail still reports Available.
  const bool unavailable =
      impl_->scenario && impl_->scenario->status == RemoteScenario::Status::Unavailable;
  impl_->clock->After(0, [done, unavailable] {
    done(unavailable ? DependencyStatus::Unavailable : DependencyStatus::Available);
  });
}

// The cache age is ignored: each call starts a fetch. A fetch already pending is answered
// Cancelled, but its HTTP worker is left to run and its result is dropped by id.
void EmbeddedRemoteConfig::Fetch(double /*cacheAgeSeconds*/,
                                 std::function<void(FetchStatus)> done) {
  Impl& s = *impl_;
  if (s.pendingId != 0) {
    auto older = std::move(s.pendingDone);
    if (older) s.clock->Post([older] { older(FetchStatus::Cancelled); });
  }
  const uint64_t id = s.nextId++;
  // Set before any start function runs, because Finish accepts only the outcome whose id matches.
  s.pendingId = id;
  s.pendingDone = std::move(done);
  ++s.fetchesStarted;
  if (s.scenario) {
    s.StartScenarioFetch(id);
  } else if (s.settings.source.empty()) {
    s.StartFileFetch(id, s.settings.bundledDocument);
  } else if (IsUrl(s.settings.source)) {
    s.StartHttpFetch(id, s.settings.source);
  } else {
    s.StartFileFetch(id, s.settings.source);
  }
}

void EmbeddedRemoteConfig::Activate(std::function<void(bool activated)> done) {
  bool activated = false;
  if (impl_->fetched) {
    // Replaces the whole set without merging, so a key absent from the new document disappears.
    // The values are readable as soon as Activate returns, before `done` is called.
    impl_->active = std::move(*impl_->fetched);
    // A moved-from optional still counts as holding a value; without the reset, a second Activate
    // would report true again.
    impl_->fetched.reset();
    activated = true;
  }
  if (done) impl_->clock->After(0, [done, activated] { done(activated); });
}

ConfigValue EmbeddedRemoteConfig::GetValue(const std::string& key) const {
  ConfigValue v;
  auto it = impl_->active.find(key);
  if (it != impl_->active.end()) {
    v.text = it->second;
    v.source = ConfigValueSource::Remote;
  }
  // For an unknown key this is the default ConfigValue, with its source left untouched.
  return v;
}

// The names come out sorted, because the values sit in a std::map.
std::vector<std::string> EmbeddedRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->active.size());
  for (const auto& [k, v] : impl_->active) keys.push_back(k);
  return keys;
}

// Takes effect at the next Fetch or CheckDependencies; a fetch already started keeps the outcome
// it was given.
void EmbeddedRemoteConfig::SetScenario(const RemoteScenario& scenario) {
  impl_->scenario = scenario;
}

// Later fetches use settings.source again. Values already activated from the scenario stay until
// another Activate replaces them.
void EmbeddedRemoteConfig::ClearScenario() {
  impl_->scenario.reset();
}

std::string EmbeddedRemoteConfig::Text(const std::string& key) const {
  return GetValue(key).text;
}

int EmbeddedRemoteConfig::fetchesStarted() const {
  return impl_->fetchesStarted;
}

FetchStatus EmbeddedRemoteConfig::lastFetchStatus() const {
  return impl_->lastStatus;
}

// Returns empty text on success, else the errors joined with "; ". Valid parts are written to
// `out` even when others fail, and absent ones keep what `out` already held.
std::string ParseRemoteScenario(const inspect::Json& remote, RemoteScenario& out) {
  if (!remote.is_object()) return "\"remote\" must be an object";
  std::string errors;
  auto add = [&errors](const std::string& e) { errors += (errors.empty() ? "" : "; ") + e; };
  if (auto it = remote.find("status"); it != remote.end()) {
    // A status that is not a string becomes empty text, matches none of the three names and so
    // gets the same error.
    const std::string s = it->is_string() ? it->get<std::string>() : "";
    if (s == "ok") {
      out.status = RemoteScenario::Status::Ok;
    } else if (s == "fail") {
      out.status = RemoteScenario::Status::Fail;
    } else if (s == "unavailable") {
      out.status = RemoteScenario::Status::Unavailable;
    } else {
      add("\"status\" must be \"ok\", \"fail\" or \"unavailable\"");
    }
  }
  if (auto it = remote.find("latency"); it != remote.end()) {
    if (it->is_number() && it->get<double>() >= 0) {
      out.latencySeconds = it->get<double>();
    } else {
      add("\"latency\" must be a number of seconds >= 0");
    }
  }
  if (auto it = remote.find("values"); it != remote.end()) {
    if (!it->is_object()) {
      add("\"values\" must be an object");
    } else {
      // Entries are added to those already in out.values. For speed 3, on true and x null, this
      // stores "3" and "true" and reports values.x: unlike in a fetched document, null is refused.
      for (auto v = it->begin(); v != it->end(); ++v) {
        const inspect::Json& val = v.value();
        if (val.is_string()) {
          out.values[v.key()] = val.get<std::string>();
        } else if (val.is_boolean()) {
          out.values[v.key()] = val.get<bool>() ? "true" : "false";
        } else if (val.is_number() || val.is_object() || val.is_array()) {
          out.values[v.key()] = val.dump();
        } else {
          add("\"values." + v.key() + "\" must be a text or a number");
        }
      }
    }
  }
  return errors;
}

RT_INSPECT(EmbeddedRemoteConfig) {
  RT_OPS(i, Text, Keys, fetchesStarted, ClearScenario);
}

}  // namespace rt
