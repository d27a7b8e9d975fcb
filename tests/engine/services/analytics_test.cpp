/*
 * Checks event logging to JSON-lines files, batched HTTP posting of the same events, and the ad
 * revenue log beside them. One fixture works with files in the test directory and reads them back
 * through Lines; the other starts a local HTTP server whose handler stores each posted body, or
 * answers 503 when told to. That handler runs on a server thread, so the bodies and the failure
 * flag are shared under a mutex. Tests of delivery log first, call WaitForUploads, and only then
 * look at counters and bodies.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sstream>

#include "engine/inspect/json_value.h"
#include "engine/services/analytics.h"
#include "tests/engine/services/http_test_server.h"
#include "tests/engine/services/services_fixture.h"

namespace rt::testing {
namespace {

using inspect::Json;

// Returns one element per line. The newline after the last record adds no element, because getline
// yields nothing after it, so size() is the number of records. A blank line in between would still
// reach the parser as empty text.
std::vector<Json> Lines(const std::filesystem::path& file) {
  std::vector<Json> out;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

class AnalyticsTest : public ServicesTest {};

TEST_F(AnalyticsTest, EventsAreJsonLinesWithTypedParamsFlushedPerEvent) {
  AnalyticsSettings s;
  // The test does not create "sub", so the logger has to make the parent directory itself for the
  // line to reach the file.
  s.file = dir() / "sub" / "analytics.jsonl";
  JsonLinesAnalytics analytics(s);
  // One value of each kind. 1 << 40 is 1099511627776, which does not fit in 32 bits, and infinity
  // has no JSON form, so it is expected back as null.
  analytics.LogEvent("ads_status", {{"ads_pos", "Pause"},
                                    {"ads_stat", "True"},
                                    {"count", 3},
                                    {"big", int64_t{1} << 40},
                                    {"value", 0.0025},
                                    {"bad", std::numeric_limits<double>::infinity()}});
  // Read while the client is still open: each event is on disk as soon as it is logged.
  std::vector<Json> lines = Lines(s.file);
  // An assertion that ends the test, because lines[0] below would index an empty vector.
  ASSERT_EQ(lines.size(), 1u);
  const Json& p = lines[0]["params"];
  EXPECT_EQ(lines[0]["name"], "ads_status");
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_EQ(p["ads_pos"], "Pause");
  EXPECT_TRUE(p["count"].is_number_integer());
  EXPECT_EQ(p["count"], 3);
  EXPECT_EQ(p["big"], int64_t{1} << 40);
  EXPECT_TRUE(p["value"].is_number_float());
  EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0025);
  EXPECT_TRUE(p["bad"].is_null());
  // Parameters keep the order they were given in.
  EXPECT_EQ(p.begin().key(), "ads_pos");

  // A nameless event is refused, so it neither reaches the file nor takes a slot in memory. That
  // is why the next event makes exactly two lines and sits at index 1.
  analytics.LogEvent("", {});
  EXPECT_TRUE(LogContains("without a name"));
  analytics.LogEvent("Screen_Lobby", {{"Screen_Lobby", "Screen_Lobby"}});
  EXPECT_EQ(Lines(s.file).size(), 2u);
  // Entries in memory hold just the name and params. The file lines carry a time as well, which
  // would break the exact comparison below.
  const Json events = analytics.EventsJson();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1],
            Json::parse(R"({"name": "Screen_Lobby", "params": {"Screen_Lobby": "Screen_Lobby"}})"));
}

// Each logger is a temporary destroyed at the end of its statement, so the second opens the file
// after the first has closed it. Opening with truncation would leave one line instead of two.
TEST_F(AnalyticsTest, EarlierRunsAreAppendedToNotReplaced) {
  AnalyticsSettings s;
  s.file = dir() / "analytics.jsonl";
  { JsonLinesAnalytics(s).LogEvent("a", {}); }
  { JsonLinesAnalytics(s).LogEvent("b", {}); }
  EXPECT_EQ(Lines(s.file).size(), 2u);
}

TEST_F(AnalyticsTest, UnwritableFileKeepsEventsInMemoryWithOneLogLine) {
  WriteFile(dir() / "file", "x");
  AnalyticsSettings s;
  s.file = dir() / "file" / "analytics.jsonl";  // its directory is a file
  JsonLinesAnalytics analytics(s);
  analytics.LogEvent("a", {});
  EXPECT_EQ(analytics.eventCount(), 1);
  EXPECT_TRUE(LogContains("in memory only"));
}

TEST_F(AnalyticsTest, AttributionRecordsAreJsonLines) {
  JsonLinesAttribution attribution(dir() / "attribution.jsonl");
  AdRevenueRecord r;
  r.source = "applovin";
  r.revenue = 0.002;
  attribution.TrackAdRevenue(r);
  std::vector<Json> lines = Lines(dir() / "attribution.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["source"], "applovin");
  EXPECT_DOUBLE_EQ(lines[0]["revenue"].get<double>(), 0.002);
  // The test never sets a currency, so "USD" has to come from a default.
  EXPECT_EQ(lines[0]["currency"], "USD");
  EXPECT_EQ(attribution.Records().size(), 1u);
}

// A run of many days keeps only the latest events and records in memory; the files keep all.
TEST_F(AnalyticsTest, MemoryKeepsOnlyTheLatestEventsAndRecordsWhenBounded) {
  AnalyticsSettings s;
  s.file = dir() / "analytics.jsonl";
  // The two limits differ on purpose of the check: of e0 to e9 the last three stay, e7, e8 and e9,
  // while of ten records the last two stay, so Records()[1] is the one with i = 9 and revenue
  // 0.009.
  s.keptEvents = 3;
  JsonLinesAnalytics analytics(s);
  JsonLinesAttribution attribution(dir() / "attribution.jsonl", 2);
  for (int i = 0; i < 10; ++i) {
    analytics.LogEvent("e" + std::to_string(i), {});
    attribution.TrackAdRevenue({"max", i * 0.001, "USD"});
  }
  const Json events = analytics.EventsJson();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "e7");
  EXPECT_EQ(events[2]["name"], "e9");
  EXPECT_EQ(analytics.eventCount(), 10) << "the count is of every event logged";
  ASSERT_EQ(attribution.Records().size(), 2u);
  EXPECT_DOUBLE_EQ(attribution.Records()[1].revenue, 0.009);
  EXPECT_EQ(attribution.recordCount(), 10);
  EXPECT_EQ(Lines(s.file).size(), 10u);
  EXPECT_EQ(Lines(dir() / "attribution.jsonl").size(), 10u);
}

class AnalyticsUploadTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Registered before Start, so the route exists before the first request can arrive.
    server_.server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Answers before storing anything, so a refused post leaves no body behind.
      if (failing_) {
        res.status = 503;
        return;
      }
      bodies_.push_back(Json::parse(req.body));
      res.status = 204;
    });
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    // The handler uses mutex_ and bodies_, which are destroyed before server_ because they are
    // declared after it. Stopping here joins the server thread while they still exist.
    server_.Stop();
    ServicesTest::TearDown();
  }

  AnalyticsSettings Settings(const std::string& url) {
    AnalyticsSettings s;
    s.collectorUrl = url;
    // Four events per post and a 50 ms interval keep the waits short and force several posts from
    // ten events.
    s.batchSize = 4;
    s.flushIntervalSeconds = 0.05;
    s.timeoutSeconds = 1;
    return s;
  }

  TestHttpServer server_;
  std::mutex mutex_;
  std::vector<Json> bodies_;
  // Read by the handler on a server thread; take mutex_ before changing it.
  bool failing_ = false;
};

TEST_F(AnalyticsUploadTest, EventsArePostedInBatches) {
  JsonLinesAnalytics analytics(Settings(server_.Url("/collect")));
  for (int i = 0; i < 10; ++i) analytics.LogEvent("e", {{"i", i}});
  // Ten events at no more than four per post need at least three posts.
  ASSERT_TRUE(analytics.WaitForUploads(5));
  EXPECT_EQ(analytics.eventsPosted(), 10);
  std::lock_guard lock(mutex_);
  size_t total = 0;
  // Runs on across the bodies, so the order is checked between batches as well as inside each one.
  int next = 0;
  for (const Json& body : bodies_) {
    ASSERT_TRUE(body["events"].is_array());
    EXPECT_LE(body["events"].size(), 4u);
    for (const Json& e : body["events"]) {
      EXPECT_EQ(e["params"]["i"], next++) << "order is kept";
      ++total;
    }
  }
  EXPECT_EQ(total, 10u);
}

TEST_F(AnalyticsUploadTest, FailedPostsAreDroppedWithALogLineAndPlayGoesOn) {
  {
    // The lock is released before any event is logged. Holding it through WaitForUploads would
    // block the handler, which needs the same mutex to answer.
    std::lock_guard lock(mutex_);
    failing_ = true;
  }
  JsonLinesAnalytics analytics(Settings(server_.Url("/collect")));
  for (int i = 0; i < 5; ++i) analytics.LogEvent("e", {});
  // True here although every post is refused: a dropped batch counts as finished, so the wait does
  // not depend on success.
  ASSERT_TRUE(analytics.WaitForUploads(5));
  EXPECT_EQ(analytics.eventsDropped(), 5);
  EXPECT_EQ(analytics.eventsPosted(), 0);
  EXPECT_EQ(analytics.eventCount(), 5) << "the in-memory list keeps everything";
  MainThread::Drain();  // the worker's log lines are handed to the main thread
  EXPECT_TRUE(LogContains("analytics: dropped"));
  EXPECT_TRUE(LogContains("HTTP 503"));
}

TEST_F(AnalyticsUploadTest, ADeadCollectorNeverBlocksLoggingAndTheQueueStaysBounded) {
  // The port stays in the URL after Stop, which gives an address where the test server no longer
  // listens.
  const std::string url = server_.Url("/collect");
  server_.Stop();
  AnalyticsSettings s = Settings(url);
  s.maxQueuedEvents = 8;
  s.batchSize = 1000;           // nothing leaves the queue before the interval
  s.flushIntervalSeconds = 10;  // so the burst below overflows it
  const auto start = std::chrono::steady_clock::now();
  {
    // The inner block destroys the client, so the first time limit covers logging alone and the
    // second also covers shutdown.
    JsonLinesAnalytics analytics(s);
    for (int i = 0; i < 100; ++i) analytics.LogEvent("e", {});
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    // At most 8 of the 100 events can wait in the queue, so at least 92 must have been dropped.
    EXPECT_GE(analytics.eventsDropped(), 92);
    EXPECT_EQ(analytics.eventCount(), 100);
  }
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0)
      << "shutting down tries one batch, bounded by its timeout";
  EXPECT_TRUE(LogContains("queue is full"));
}

TEST_F(AnalyticsUploadTest, ABadCollectorUrlIsRefusedWithALogLine) {
  JsonLinesAnalytics analytics(Settings("ftp://example/collect"));
  // A refused URL turns off posting only; the event is still counted.
  analytics.LogEvent("e", {});
  EXPECT_TRUE(LogContains("not posting events"));
  EXPECT_EQ(analytics.eventCount(), 1);
}

}  // namespace
}  // namespace rt::testing
