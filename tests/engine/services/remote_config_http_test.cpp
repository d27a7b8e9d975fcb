/*
 * Fetches remote config over real local connections and checks that a bad server ends in a failed
 * fetch within a bounded time. The fixture gives each kind of server behaviour its own path;
 * FetchFrom starts a fetch, waits for its completion and returns the status with the elapsed time.
 * Time limits are measured on the steady clock, so they carry slack for a busy machine. A raw
 * socket server covers a response head sent byte by byte, and the remaining tests cover a dead
 * server, shutdown during a request and the count of requests in flight.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/services/network_activity.h"
#include "engine/services/remote_config.h"
#include "tests/engine/services/http_test_server.h"
#include "tests/engine/services/services_fixture.h"

namespace rt::testing {
namespace {

using Clock = std::chrono::steady_clock;

class RemoteConfigHttpTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto& s = server_.server();
    s.Get("/good", [](const httplib::Request&, httplib::Response& res) {
      // The second value is a JSON document inside a string. It must come back as plain text with
      // the escapes removed, not as a parsed object.
      res.set_content(R"({"gas": 12.9, "my_mediation": "{\"typeMediation\":0}"})",
                      "application/json");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Up to 300 waits of 10 ms, about 3 s in all. Checking stopping_ on each turn lets the
      // handler end early at teardown.
      for (int i = 0; i < 300 && !stopping_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      res.set_content(R"({"gas": 1})", "application/json");
    });
    s.Get("/held", [](const httplib::Request&, httplib::Response& res) {
      // Long enough for a polling test to see the request while it is still running.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      res.set_content(R"({"gas": 3})", "application/json");
    });
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      // Each byte comes well inside the read timeout, so only a total deadline ends it.
      res.set_chunked_content_provider("application/json",
                                       [this](size_t sent, httplib::DataSink& sink) {
                                         // Ends after 61 bytes, about 3 s at 50 ms each, so the
                                         // response does finish by itself, but far beyond the
                                         // timeouts used here.
                                         if (stopping_ || sent > 60) {
                                           sink.done();
                                           return true;
                                         }
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         sink.write(" ", 1);
                                         return true;
                                       });
    });
    s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      // The body is valid config, so the status code alone has to make the fetch fail.
      res.status = 500;
      res.set_content(R"({"gas": 2})", "application/json");
    });
    s.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>not json</html>", "text/html");
    });
    ASSERT_TRUE(server_.Start());
  }

  void TearDown() override {
    // Must come before Stop, which waits for the server thread. Otherwise a running /slow or
    // /trickle handler would hold up teardown until it had finished.
    stopping_ = true;
    server_.Stop();
    ServicesTest::TearDown();
  }

  struct Outcome {
    // Stays empty if no completion arrived within the wait, which is then distinct from a failed
    // fetch.
    std::optional<FetchStatus> status;
    double wallSeconds = 0;
  };

  Outcome FetchFrom(EmbeddedRemoteConfig& rc) {
    Outcome o;
    const auto start = Clock::now();
    rc.Fetch(0, [&o](FetchStatus s) { o.status = s; });
    RunUntil([&] { return o.status.has_value(); }, 10);
    o.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return o;
  }

  std::unique_ptr<EmbeddedRemoteConfig> Client(const std::string& url, double timeout) {
    RemoteConfigSettings settings;
    settings.source = url;
    settings.timeoutSeconds = timeout;
    return std::make_unique<EmbeddedRemoteConfig>(settings, clock_);
  }

  TestHttpServer server_;
  // Atomic because the test thread sets it while handlers read it on server threads.
  std::atomic<bool> stopping_{false};
};

TEST_F(RemoteConfigHttpTest, GoodDocumentIsFetchedOverHttp) {
  auto rc = Client(server_.Url("/good"), 2);
  Outcome o = FetchFrom(*rc);
  ASSERT_EQ(o.status, FetchStatus::Succeeded);
  rc->Activate();
  EXPECT_EQ(rc->GetValue("gas").text, "12.9");
  EXPECT_EQ(rc->GetValue("my_mediation").text, R"({"typeMediation":0})");
}

TEST_F(RemoteConfigHttpTest, BadServersFailWithinTheTimeoutAndNeverHang) {
  // The limit below works out at 3 * 0.4 + 1.0 = 2.2 s, less than the 3 s that /slow and /trickle
  // take, so a client that sat through either response would fail.
  const double timeout = 0.4;
  const std::pair<const char*, const char*> cases[] = {
      {"/slow", "timed out"},   {"/trickle", "timed out"}, {"/error", "HTTP 500"},
      {"/garbage", "not JSON"}, {"/missing", "HTTP 404"},
  };
  for (const auto& [path, reason] : cases) {
    // A new client for each path, so no value from an earlier case can be read after a failed one.
    auto rc = Client(server_.Url(path), timeout);
    Outcome o = FetchFrom(*rc);
    EXPECT_EQ(o.status, FetchStatus::Failed) << path;
    // Connect plus read timeouts, with some room for a loaded machine.
    EXPECT_LT(o.wallSeconds, 3 * timeout + 1.0) << path;
    EXPECT_TRUE(LogContains(reason)) << path << " should log '" << reason << "'";
    rc->Activate();
    EXPECT_EQ(rc->GetValue("gas").text, "") << path << ": a failed fetch activates nothing";
  }
}

// A server that sends its status line and headers one byte every 50 ms: each read is well inside
// the read timeout, so only a deadline over the whole request ends it.
class TrickledHeadServer {
 public:
  TrickledHeadServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address asks for port 0, which lets the system choose a free port; getsockname
    // then writes the chosen port back into it.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The checks stop at the first failure, so ok_ is true only when the socket is bound, its port
    // is known and it is listening.
    ok_ = listen_ >= 0 && bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
          getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) == 0 &&
          listen(listen_, 4) == 0;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      // Serves a single connection. The call also returns with an error when the destructor shuts
      // the socket down, which ends the thread if no client ever came.
      const int c = accept(listen_, nullptr, nullptr);
      if (c < 0) return;
      // A complete response whose 10 body bytes match its Content-Length. A client without an
      // overall deadline would wait it out and succeed.
      const std::string head =
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Padding: "
          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n"
          "Content-Length: 10\r\n\r\n{\"gas\": 3}";
      for (char ch : head) {
        // The client hangs up in the middle of the response. Without MSG_NOSIGNAL, writing to the
        // closed connection would raise SIGPIPE and end the test process.
        if (stop_ || send(c, &ch, 1, MSG_NOSIGNAL) != 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      close(c);
    });
  }
  ~TrickledHeadServer() {
    // The flag ends the sending loop at its next byte, and the shutdown wakes a thread still
    // blocked in accept. Both have to happen before the join, or it could wait for a client that
    // never comes.
    stop_ = true;
    shutdown(listen_, SHUT_RDWR);
    close(listen_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(RemoteConfigHttpTest, AServerTricklingItsResponseHeadIsCutOffAtTheDeadline) {
  TrickledHeadServer slow;
  ASSERT_TRUE(slow.ok());
  const double timeout = 0.4;
  auto rc = Client(slow.Url(), timeout);
  Outcome o = FetchFrom(*rc);
  EXPECT_EQ(o.status, FetchStatus::Failed);
  // The limit is 1.4 s, far under the time the whole head needs.
  EXPECT_LT(o.wallSeconds, timeout + 1.0) << "the head alone takes 7 s";
  EXPECT_TRUE(LogContains("timed out"));
}

TEST_F(RemoteConfigHttpTest, DeadServerFailsQuickly) {
  const std::string url = server_.Url("/good");
  stopping_ = true;
  server_.Stop();  // nothing listens on the port any more
  auto rc = Client(url, 0.5);
  Outcome o = FetchFrom(*rc);
  EXPECT_EQ(o.status, FetchStatus::Failed);
  EXPECT_LT(o.wallSeconds, 2.5);
  EXPECT_TRUE(LogContains("connection failed"));
}

TEST_F(RemoteConfigHttpTest, ShuttingDownDuringAFetchDoesNotWaitForTheServer) {
  const auto start = Clock::now();
  // Declared outside the block because the check after Drain must still be able to read it once
  // the client is gone.
  std::optional<FetchStatus> status;
  {
    auto rc = Client(server_.Url("/slow"), 5);  // the server would answer after 3 s
    rc->Fetch(0, [&status](FetchStatus s) { status = s; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the request is running
  }
  // 1.5 s is below both the server's 3 s and the client's 5 s timeout, so waiting for either one
  // in the destructor would fail here.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
  // Runs whatever the worker may have queued for the main thread, so a late completion would show
  // up in status.
  MainThread::Drain();
  EXPECT_FALSE(status) << "a client that is gone reports nothing";
}

TEST_F(RemoteConfigHttpTest, ARequestCountsAsInFlightUntilItsAnswerArrives) {
  // The count is not tied to one client, so a request left over from elsewhere would spoil the
  // readings below.
  ASSERT_EQ(NetworkRequestsInFlight(), 0);
  auto rc = Client(server_.Url("/held"), 2);
  std::optional<FetchStatus> status;
  rc->Fetch(0, [&status](FetchStatus s) { status = s; });
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  int seen = 0;
  // Polls by hand instead of using FetchFrom, because the count has to be sampled between drains
  // while the server holds its answer for 200 ms.
  while (!status && Clock::now() < deadline) {
    seen = std::max(seen, NetworkRequestsInFlight());
    MainThread::Drain();
  }
  ASSERT_TRUE(status);
  EXPECT_GE(seen, 1) << "the headless loop paces itself only while this reads above 0";
  // The count must already be back to zero by the time the completion has run.
  EXPECT_EQ(NetworkRequestsInFlight(), 0);
}

}  // namespace
}  // namespace rt::testing
