#pragma once
// Analytics and attribution clients. Events with typed parameters are appended, one JSON object
// per line, to <data dir>/analytics.jsonl and flushed per event; ad revenue records go to
// <data dir>/attribution.jsonl. With a collector URL, events are also posted in batches from a
// worker thread (a bounded queue; a failed post drops its batch with a log line; play never
// waits for the network). Every event since start is kept in memory for scenario reports.
//
// analytics.jsonl line:   {"time":1718000000.123,"name":"ads_status","params":{"ads_pos":"x",...}}
// attribution.jsonl line: {"time":1718000000.123,"source":"max","revenue":0.002,"currency":"USD"}
// A batch POST body:      {"events":[{"time":...,"name":...,"params":{...}}, ...]}
// ("time" is wall-clock seconds since 1970; params keep their order; whole numbers are JSON
// integers, decimals JSON numbers, texts JSON strings; a non-finite decimal is written as null.)

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "engine/inspect/json_value.h"

namespace rt {

/// A parameter value: text, whole number or decimal number.
using AnalyticsValue = std::variant<std::string, int64_t, double>;

/// One named parameter of an event.
struct AnalyticsParam {
  std::string name;
  AnalyticsValue value;

  AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParam(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParam(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}
  /// Booleans are not a parameter type: say "true"/"false" or 1/0.
  AnalyticsParam(std::string n, bool v) = delete;
};

/// One logged event.
struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
  /// Wall-clock seconds since 1970 when it was logged.
  double time = 0;
  /// The event as JSON: {"name": ..., "params": {...}} (no time; what scenario reports list).
  inspect::Json ToJson() const;
};

/// The analytics service.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Logs an event. Never blocks on the network; an empty name is refused with an error line.
  virtual void LogEvent(std::string_view name, std::vector<AnalyticsParam> params) = 0;
  /// Every event logged since start, in order.
  virtual std::vector<AnalyticsEvent> Events() const = 0;
};

/// One ad revenue report.
struct AdRevenueRecord {
  RT_INSPECTABLE(AdRevenueRecord)
 public:
  /// Who earned it (the serving network's attribution source name).
  std::string source;
  /// Revenue in `currency` units.
  double revenue = 0;
  std::string currency = "USD";
};

/// The attribution service.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  /// Reports ad revenue.
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  /// Every record since start, in order.
  virtual std::vector<AdRevenueRecord> Records() const = 0;
};

/// How the embedded analytics client is set up.
struct AnalyticsSettings {
  /// The JSON-lines file; empty keeps events in memory only.
  std::filesystem::path file;
  /// `--analytics-url`: an http:// URL to post batches to; empty posts nothing.
  std::string collectorUrl;
  /// Events waiting to be posted, at most; past that the oldest are dropped (one log line).
  size_t maxQueuedEvents = 2000;
  /// Events per POST, at most.
  size_t batchSize = 50;
  /// Connect and read timeout of a POST, in seconds.
  double timeoutSeconds = 3;
  /// Seconds the worker waits for more events before posting a partial batch.
  double flushIntervalSeconds = 1;
  /// Events kept in memory for Events() and EventsJson(), at most; past that the oldest go
  /// (the file keeps every one). A long unattended run would otherwise grow without end.
  size_t keptEvents = std::numeric_limits<size_t>::max();
};

/// The embedded analytics client (JSON lines + optional batch POST).
class JsonLinesAnalytics final : public AnalyticsService {
  RT_INSPECTABLE(JsonLinesAnalytics)
 public:
  explicit JsonLinesAnalytics(AnalyticsSettings settings);
  /// Posts what is queued (bounded by the timeout), then stops the worker.
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void LogEvent(std::string_view name, std::vector<AnalyticsParam> params) override;
  std::vector<AnalyticsEvent> Events() const override;
  /// Every kept event as JSON: [{"name", "params"}] (scenario reports).
  inspect::Json EventsJson() const;
  /// Waits (at most `timeoutSeconds` real seconds) until every queued event was posted or
  /// dropped; true when the queue is empty. For tests and shutdown.
  bool WaitForUploads(double timeoutSeconds);
  /// Events posted successfully, and dropped (failed posts and overflow), since start.
  int64_t eventsPosted() const;
  int64_t eventsDropped() const;
  /// Events logged since start, kept or not.
  int eventCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The embedded attribution client (JSON lines).
class JsonLinesAttribution final : public AttributionService {
  RT_INSPECTABLE(JsonLinesAttribution)
 public:
  /// `file` empty keeps the records in memory only. At most `kept` records stay in memory
  /// for Records() (the oldest go first); the file keeps every one.
  explicit JsonLinesAttribution(std::filesystem::path file,
                                size_t kept = std::numeric_limits<size_t>::max());
  ~JsonLinesAttribution() override;
  JsonLinesAttribution(const JsonLinesAttribution&) = delete;
  JsonLinesAttribution& operator=(const JsonLinesAttribution&) = delete;

  void TrackAdRevenue(const AdRevenueRecord& record) override;
  std::vector<AdRevenueRecord> Records() const override;
  /// Records tracked since start, kept or not.
  int recordCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
