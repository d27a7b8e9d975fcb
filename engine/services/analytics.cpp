/*
 * Writes analytics events and ad revenue as one JSON object per line, and can also post the events
 * in batches to an HTTP collector. LogEvent serializes an event once; the same text goes to the
 * file and to the upload queue, while a bounded history stays in memory. A worker thread in Run
 * drains the queue and posts without holding a lock, so logging does not wait for the network. The
 * destructor stops and joins that worker. Attribution has the same file and history but no thread,
 * upload or lock.
 */
#include "engine/services/analytics.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/inspect/inspector.h"
#include "engine/inspect/json_value.h"
#include "engine/services/http_transport.h"
#include "engine/services/json_lines_file.h"

namespace rt {

namespace {

using inspect::Json;

// JSON has no form for NaN or infinity, so such doubles are written as null.
Json ValueJson(const AnalyticsValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return Json(*s);
  if (const auto* i = std::get_if<int64_t>(&v)) return Json(*i);
  const double d = std::get<double>(v);
  return std::isfinite(d) ? Json(d) : Json(nullptr);
}

// Parameters become object members, so a repeated name keeps its last value: a=1 followed by a=2
// gives {"a": 2}.
Json ParamsJson(const std::vector<AnalyticsParam>& params) {
  Json out = Json::object();
  for (const AnalyticsParam& p : params) out[p.name] = ValueJson(p.value);
  return out;
}

// Text that is not UTF-8 is written with replacement characters instead of failing the line.
std::string Dump(const Json& j) {
  // The indent of -1 selects compact output, and line breaks inside strings are escaped, so a
  // record stays on one line as the file format needs.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The event's time is left out here; only the line written by LogEvent carries it.
Json AnalyticsEvent::ToJson() const {
  Json out = Json::object();
  out["name"] = name;
  out["params"] = ParamsJson(params);
  return out;
}

// eventsMutex guards the history and `logged`; queueMutex guards the queue and the worker's flags.
// The posted and dropped counts are atomic so that they can be read without either lock.
struct JsonLinesAnalytics::Impl {
  AnalyticsSettings settings;
  services_detail::JsonLinesFile file;
  mutable std::mutex eventsMutex;
  std::deque<AnalyticsEvent> events;
  int logged = 0;

  // Upload worker.
  services_detail::HttpUrl url;
  // Settled in the constructor before events can be logged, which is why Enqueue reads it without
  // the lock.
  bool uploading = false;
  std::mutex queueMutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::string> queue;  // serialized events waiting to be posted
  bool inFlight = false;
  bool stopping = false;
  bool overflowReported = false;
  std::atomic<int64_t> posted{0};
  std::atomic<int64_t> dropped{0};
  bool exited = false;
  services_detail::HttpCancel cancel;
  std::thread worker;

  // `file` is built from the member `settings`, not from the moved-from parameter. This relies on
  // `settings` being declared first.
  explicit Impl(AnalyticsSettings s) : settings(std::move(s)), file(settings.file) {}

  // When the limit is passed the oldest event goes, so the newest are kept. A limit of 0 is
  // treated as 1.
  void Enqueue(std::string line) {
    if (!uploading) return;
    {
      std::lock_guard lock(queueMutex);
      queue.push_back(std::move(line));
      if (queue.size() > std::max<size_t>(1, settings.maxQueuedEvents)) {
        queue.pop_front();
        dropped.fetch_add(1);
        if (!overflowReported) {
          overflowReported = true;
          Log::Error("analytics: the upload queue is full; dropping the oldest events");
        }
      } else if (queue.size() < settings.maxQueuedEvents / 2) {
        // The report is armed again only below half the limit, so a queue hovering near full does
        // not flood the log. With a limit of 1000 it logs at event 1001, and again only after the
        // size has been seen below 500.
        overflowReported = false;
      }
    }
    // Notifies after the lock is released, so the woken worker does not block on it straight away.
    wake.notify_one();
  }

  void Run() {
    const size_t batchSize = std::max<size_t>(1, settings.batchSize);
    const auto interval =
        std::chrono::duration<double>(std::max(0.0, settings.flushIntervalSeconds));
    std::unique_lock lock(queueMutex);
    while (true) {
      // The predicate covers spurious wakeups as well as events queued before the worker got here.
      wake.wait(lock, [&] { return stopping || !queue.empty(); });
      if (!stopping && queue.size() < batchSize) {
        // Give the batch a moment to fill; shutdown or a full batch ends the wait early.
        wake.wait_for(lock, interval, [&] { return stopping || queue.size() >= batchSize; });
      }
      if (queue.empty()) {
        if (stopping) break;
        continue;
      }
      std::vector<std::string> batch;
      while (!queue.empty() && batch.size() < batchSize) {
        batch.push_back(std::move(queue.front()));
        queue.pop_front();
      }
      // Set under the same lock that took the batch out. Otherwise WaitForUploads could see an
      // empty queue and report completion while the batch was still unsent.
      inFlight = true;
      lock.unlock();
      std::string body = "{\"events\":[";
      // The entries are already serialized JSON, so joining them with commas is enough: A and B
      // give {"events":[A,B]}.
      for (size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i];
      body += "]}";
      services_detail::HttpResponse r = services_detail::HttpPost(url, body, "application/json",
                                                                  settings.timeoutSeconds, &cancel);
      if (r.ok) {
        posted.fetch_add(static_cast<int64_t>(batch.size()));
      } else {
        // A failed batch is not put back in the queue; its events count as dropped, though their
        // lines were already handed to the file.
        dropped.fetch_add(static_cast<int64_t>(batch.size()));
        const std::string line = "analytics: dropped " + std::to_string(batch.size()) +
                                 " events: posting to " + settings.collectorUrl + " failed (" +
                                 r.error + ")";
        // The text is captured by value because the log call may run after this iteration has
        // ended.
        MainThread::Post([line] { Log::Error(line); });
      }
      lock.lock();
      inFlight = false;
      idle.notify_all();
      if (stopping) {
        // Shutting down: one last batch was tried; the rest is given up rather than holding
        // the exit for one timeout per batch.
        if (!queue.empty()) {
          dropped.fetch_add(static_cast<int64_t>(queue.size()));
          queue.clear();
        }
        break;
      }
    }
    // Both ways out of the loop hold the lock, so this flag is written under it. The destructor
    // waits for it.
    exited = true;
    idle.notify_all();
  }
};

JsonLinesAnalytics::JsonLinesAnalytics(AnalyticsSettings settings)
    : impl_(std::make_unique<Impl>(std::move(settings))) {
  Impl& s = *impl_;
  // Without a collector address `uploading` stays false: events reach the file and the history but
  // are not queued.
  if (s.settings.collectorUrl.empty()) return;
  std::string error;
  if (!services_detail::ParseHttpUrl(s.settings.collectorUrl, s.url, error)) {
    Log::Error("analytics: not posting events: '" + s.settings.collectorUrl + "' " + error);
    return;
  }
  try {
    // Must be set before the thread starts. The worker keeps a reference to Impl, whose address is
    // stable because it is held by pointer.
    s.uploading = true;
    s.worker = std::thread([&s] { s.Run(); });
  } catch (const std::exception& e) {
    s.uploading = false;
    Log::Error(std::string("analytics: not posting events: no worker thread (") + e.what() + ")");
  }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  Impl& s = *impl_;
  if (!s.worker.joinable()) return;
  {
    std::unique_lock lock(s.queueMutex);
    // Changed under the lock so that the worker can't test its predicate, miss this change and
    // then sleep through the notification.
    s.stopping = true;
    s.wake.notify_all();
    // The last batch gets one timeout; after that the post is cut off so quitting never
    // waits on a collector that stopped answering.
    const auto limit = std::chrono::duration<double>(std::max(0.05, s.settings.timeoutSeconds));
    if (!s.idle.wait_for(lock, limit, [&] { return s.exited; })) {
      lock.unlock();
      s.cancel.Cancel();
    }
  }
  // Has to finish before Impl is destroyed, since the worker uses its queue, mutex and settings
  // until it returns.
  s.worker.join();
}

// The text is produced before the event is moved into the history, and the file and upload steps
// run outside eventsMutex, so readers of the history do not wait for them.
void JsonLinesAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParam> params) {
  if (name.empty()) {
    Log::Error("analytics: an event without a name was not logged");
    return;
  }
  AnalyticsEvent e;
  e.name = std::string(name);
  e.params = std::move(params);
  e.time = services_detail::WallSeconds();
  Json line = Json::object();
  line["time"] = e.time;
  line["name"] = e.name;
  line["params"] = ParamsJson(e.params);
  const std::string text = Dump(line);
  impl_->file.Append(text);
  impl_->Enqueue(text);
  std::lock_guard lock(impl_->eventsMutex);
  // Counts every logged event, including those later trimmed: three events with keptEvents 2 give
  // a count of 3 and a history of the last two.
  ++impl_->logged;
  impl_->events.push_back(std::move(e));
  while (impl_->events.size() > impl_->settings.keptEvents) impl_->events.pop_front();
}

std::vector<AnalyticsEvent> JsonLinesAnalytics::Events() const {
  std::lock_guard lock(impl_->eventsMutex);
  return {impl_->events.begin(), impl_->events.end()};
}

inspect::Json JsonLinesAnalytics::EventsJson() const {
  Json out = Json::array();
  std::lock_guard lock(impl_->eventsMutex);
  for (const AnalyticsEvent& e : impl_->events) out.push_back(e.ToJson());
  return out;
}

// True means that nothing is queued or being posted, not that the posts succeeded; eventsDropped
// tells that. A negative timeout acts as 0, and without a worker the queue is empty, so the call
// returns true at once.
bool JsonLinesAnalytics::WaitForUploads(double timeoutSeconds) {
  std::unique_lock lock(impl_->queueMutex);
  return impl_->idle.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)),
                              [&] { return impl_->queue.empty() && !impl_->inFlight; });
}

int64_t JsonLinesAnalytics::eventsPosted() const {
  return impl_->posted.load();
}

int64_t JsonLinesAnalytics::eventsDropped() const {
  return impl_->dropped.load();
}

int JsonLinesAnalytics::eventCount() const {
  std::lock_guard lock(impl_->eventsMutex);
  return impl_->logged;
}

// There is no mutex here, so calls on one object must not overlap between threads.
struct JsonLinesAttribution::Impl {
  Impl(std::filesystem::path f, size_t k) : file(std::move(f)), kept(k) {}
  services_detail::JsonLinesFile file;
  size_t kept;
  std::deque<AdRevenueRecord> records;
  int tracked = 0;
};

JsonLinesAttribution::JsonLinesAttribution(std::filesystem::path file, size_t kept)
    : impl_(std::make_unique<Impl>(std::move(file), kept)) {}

JsonLinesAttribution::~JsonLinesAttribution() = default;

// A revenue that is not finite is written as null, but the record in memory keeps the original
// value. The history is trimmed from the front, while `tracked` goes on counting.
void JsonLinesAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  Json line = Json::object();
  line["time"] = services_detail::WallSeconds();
  line["source"] = record.source;
  line["revenue"] = std::isfinite(record.revenue) ? Json(record.revenue) : Json(nullptr);
  line["currency"] = record.currency;
  impl_->file.Append(Dump(line));
  ++impl_->tracked;
  impl_->records.push_back(record);
  while (impl_->records.size() > impl_->kept) impl_->records.pop_front();
}

std::vector<AdRevenueRecord> JsonLinesAttribution::Records() const {
  return {impl_->records.begin(), impl_->records.end()};
}

int JsonLinesAttribution::recordCount() const {
  return impl_->tracked;
}

RT_INSPECT(AdRevenueRecord) {
  RT_FIELDS(i, source, revenue, currency);
}

RT_INSPECT(JsonLinesAnalytics) {
  RT_OPS(i, eventCount, eventsPosted, eventsDropped);
}

RT_INSPECT(JsonLinesAttribution) {
  RT_OPS(i, recordCount);
}

}  // namespace rt
