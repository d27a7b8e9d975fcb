/*
 * Runs blocking GET and POST requests through httplib and turns each outcome into a plain
 * HttpResponse. A URL is first split and checked by ParseHttpUrl; a request then builds its own
 * client, registers it with the optional HttpCancel, starts a deadline thread and sends.
 * Cancelling and running out of time both work by stopping that client from another thread, so the
 * objects that can do this are declared after the client and destroyed before it. A global counter
 * tells the rest of the engine how many requests are running.
 */
#include "engine/services/http_transport.h"

#include "engine/services/network_activity.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace rt::services_detail {

namespace {

// Checks for ASCII digits only and refuses empty text, so a string that passes can go to std::stoi
// without a sign, spaces or trailing text.
bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Changes only A to Z, so the result does not depend on the process locale.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Splits the clamped seconds into whole seconds and microseconds: 2.5 becomes 2 and 500000. Zero
// or a negative value becomes 10 ms.
void SetTimeouts(httplib::Client& client, double seconds) {
  const double clamped = std::clamp(seconds, 0.01, 600.0);
  const auto whole = static_cast<time_t>(clamped);
  const auto micros = static_cast<time_t>((clamped - static_cast<double>(whole)) * 1e6);
  client.set_connection_timeout(whole, micros);
  client.set_read_timeout(whole, micros);
  client.set_write_timeout(whole, micros);
  // Without it a keep-alive exchange on loopback waits ~40 ms for delayed ACKs.
  client.set_tcp_nodelay(true);
  // Redirects are not followed, so a 302 comes back as a status outside 200..299 and is reported
  // as "HTTP 302".
  client.set_follow_location(false);
}

std::string Describe(httplib::Error e) {
  switch (e) {
    case httplib::Error::Connection:
      return "connection failed";
    case httplib::Error::Read:
      return "timed out or the connection broke while reading";
    case httplib::Error::Write:
      return "the connection broke while sending";
    case httplib::Error::Canceled:
      return "timed out";
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
    case httplib::Error::SSLServerVerification:
      return "TLS failed (" + httplib::to_string(e) + ")";
    default:
      return httplib::to_string(e);
  }
}

// Registers a client with a cancel token for the length of one request.
std::atomic<int> g_requestsInFlight{0};

// Counts one request for as long as it runs.
struct InFlight {
  InFlight() { g_requestsInFlight.fetch_add(1, std::memory_order_relaxed); }
  ~InFlight() { g_requestsInFlight.fetch_sub(1, std::memory_order_relaxed); }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
};

class CancelScope {
 public:
  CancelScope(HttpCancel* cancel, httplib::Client& client);
  ~CancelScope();
  bool cancelledBeforeStart() const { return early_; }

 private:
  HttpCancel* cancel_;
  bool early_ = false;
};

// Holds a request to its total deadline: the read timeout only bounds each read, so a server
// that trickles its status line and headers a byte at a time would hold the request far longer.
// At the deadline the watch shuts the client's socket down and the request fails at once.
class DeadlineWatch {
 public:
  // The thread sleeps until the deadline or until the destructor sets done_. It keeps a reference
  // to the client, which must therefore outlive the watch.
  DeadlineWatch(httplib::Client& client, double seconds)
      : thread_([this, &client, seconds] {
          std::unique_lock lock(mutex_);
          const auto until = std::chrono::steady_clock::now() +
                             std::chrono::duration<double>(std::clamp(seconds, 0.01, 600.0));
          if (!wake_.wait_until(lock, until, [this] { return done_; })) {
            // Set before the stop, so that when the request fails because of it, the caller
            // already reads fired() as true and reports a timeout.
            fired_ = true;
            client.stop();
          }
        }) {}
  // Setting done_ under the mutex means the thread cannot miss it between testing the predicate
  // and going to sleep. The join then ensures that no stop() is still running when the client is
  // destroyed.
  ~DeadlineWatch() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  DeadlineWatch(const DeadlineWatch&) = delete;
  DeadlineWatch& operator=(const DeadlineWatch&) = delete;
  bool fired() const { return fired_; }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> fired_{false};
  std::thread thread_;  // last: it starts once the members it uses exist
};

}  // namespace

// The mutex guards both fields. The client pointer is borrowed and set only while a CancelScope is
// alive; the cancelled flag is never cleared, so a token serves for one cancellation.
struct HttpCancel::State {
  mutable std::mutex mutex;
  httplib::Client* client = nullptr;
  bool cancelled = false;
};

HttpCancel::HttpCancel() : state(std::make_unique<State>()) {}
HttpCancel::~HttpCancel() = default;

void HttpCancel::Cancel() {
  std::lock_guard lock(state->mutex);
  state->cancelled = true;
  // Called with the mutex held: the scope's destructor needs the same mutex, so the client cannot
  // be destroyed during this call.
  if (state->client) state->client->stop();
}

bool HttpCancel::cancelled() const {
  std::lock_guard lock(state->mutex);
  return state->cancelled;
}

namespace {

// Reads the flag and publishes the client under one lock, so a Cancel from another thread either
// shows up in early_ or finds the pointer. Without a token the scope does nothing.
CancelScope::CancelScope(HttpCancel* cancel, httplib::Client& client) : cancel_(cancel) {
  if (!cancel_) return;
  std::lock_guard lock(cancel_->state->mutex);
  early_ = cancel_->state->cancelled;
  cancel_->state->client = &client;
}

CancelScope::~CancelScope() {
  if (!cancel_) return;
  std::lock_guard lock(cancel_->state->mutex);
  cancel_->state->client = nullptr;
}

}  // namespace

std::string HttpUrl::Origin() const {
  const bool v6 = host.find(':') != std::string::npos;
  return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool ParseHttpUrl(const std::string& url, HttpUrl& out, std::string& error) {
  const size_t sep = url.find("://");
  if (sep == std::string::npos) {
    error = "not a URL";
    return false;
  }
  HttpUrl u;
  u.scheme = Lower(url.substr(0, sep));
  if (u.scheme != "http" && u.scheme != "https") {
    error = "only http and https URLs are accepted";
    return false;
  }
  std::string rest = url.substr(sep + 3);
  const size_t slash = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, slash);
  u.path = slash == std::string::npos ? "/" : rest.substr(slash);
  // The fragment is cut off because it is meant for the client and is not part of an HTTP request.
  if (const size_t hash = u.path.find('#'); hash != std::string::npos) u.path.resize(hash);
  if (u.path.empty() || u.path[0] != '/') u.path = "/" + u.path;
  // Only the authority is searched, so an '@' in the path or query is accepted.
  if (authority.find('@') != std::string::npos) {
    error = "user names and passwords in URLs are not accepted";
    return false;
  }
  std::string port;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) {
      error = "bad IPv6 address";
      return false;
    }
    u.host = authority.substr(1, close - 1);
    std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') {
        error = "bad host";
        return false;
      }
      port = after.substr(1);
    }
  } else {
    const size_t colon = authority.rfind(':');
    u.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (u.host.empty()) {
    error = "no host";
    return false;
  }
  // Whitespace in the port is not looked for here; the digit test below refuses it.
  if (u.host.find_first_of(" \t\r\n") != std::string::npos ||
      u.path.find_first_of(" \t\r\n") != std::string::npos) {
    error = "spaces or line breaks in the URL";
    return false;
  }
  if (port.empty()) {
    u.port = u.scheme == "https" ? 443 : 80;
  } else if (IsDigits(port) && port.size() <= 5 && std::stoi(port) >= 1 &&
             std::stoi(port) <= 65535) {
    u.port = std::stoi(port);
  } else {
    error = "bad port '" + port + "'";
    return false;
  }
  out = std::move(u);
  return true;
}

}  // namespace rt::services_detail

namespace rt {
int NetworkRequestsInFlight() {
  // Relaxed order is enough because the count stands alone and no other data is published through
  // it.
  return services_detail::g_requestsInFlight.load(std::memory_order_relaxed);
}
}  // namespace rt

namespace rt::services_detail {

HttpResponse HttpGet(const HttpUrl& url, double timeoutSeconds, size_t maxBytes,
                     HttpCancel* cancel) {
  // Declared outside the try block, so the request still counts while the watch and the client are
  // being torn down, and is uncounted on every return path.
  const InFlight inFlight;
  HttpResponse r;
  try {
    httplib::Client client(url.Origin());
    SetTimeouts(client, timeoutSeconds);
    CancelScope scope(cancel, client);
    if (scope.cancelledBeforeStart()) {
      r.error = "cancelled";
      return r;
    }
    // The read timeout is per read; a server that trickles bytes is stopped by this deadline,
    // and the watch covers the status line and headers, which come before any callback.
    DeadlineWatch watch(client, timeoutSeconds);
    // Checked in the callbacks on the request's own thread, with the same clamp as the watch, so
    // both apply the same limit.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(std::clamp(timeoutSeconds, 0.01, 600.0));
    bool tooLarge = false;
    bool late = false;
    auto res = client.Get(
        url.path, httplib::Headers{{"Accept", "application/json"}},
        [&](const char* data, size_t length) {
          if (std::chrono::steady_clock::now() > deadline) {
            late = true;
            return false;
          }
          // Tested before appending, so the body never grows past the limit. With maxBytes 1000
          // and 900 bytes held, a chunk of 100 is kept and one of 101 fails the request.
          if (r.body.size() + length > maxBytes) {
            tooLarge = true;
            return false;
          }
          r.body.append(data, length);
          return true;
        },
        [&](uint64_t, uint64_t) {
          if (std::chrono::steady_clock::now() > deadline) {
            late = true;
            return false;
          }
          return true;
        });
    if (!res) {
      // The flags are looked at before the library's error because a callback that returns false
      // makes httplib report Canceled, which Describe would call "timed out" even for an oversized
      // body.
      r.error = tooLarge ? "response larger than " + std::to_string(maxBytes) + " bytes"
                : late || watch.fired() ? "timed out"
                                        : Describe(res.error());
      r.body.clear();
      return r;
    }
    r.status = res->status;
    // The status stays set on this failure, so a caller can tell a server's refusal from a request
    // that got no answer, where it is 0.
    if (res->status < 200 || res->status > 299) {
      r.error = "HTTP " + std::to_string(res->status);
      r.body.clear();
      return r;
    }
    r.ok = true;
  } catch (const std::exception& e) {
    // Starts from a fresh response so that no partial body or status is left beside the error.
    r = HttpResponse{};
    r.error = e.what();
  } catch (...) {
    r = HttpResponse{};
    r.error = "unknown failure";
  }
  return r;
}

// Follows the same steps as HttpGet but does not copy the answer's body: on success only `ok` and
// `status` are filled.
HttpResponse HttpPost(const HttpUrl& url, const std::string& body, const std::string& contentType,
                      double timeoutSeconds, HttpCancel* cancel) {
  const InFlight inFlight;
  HttpResponse r;
  try {
    httplib::Client client(url.Origin());
    SetTimeouts(client, timeoutSeconds);
    CancelScope scope(cancel, client);
    if (scope.cancelledBeforeStart()) {
      r.error = "cancelled";
      return r;
    }
    DeadlineWatch watch(client, timeoutSeconds);
    auto res = client.Post(url.path, body, contentType);
    if (!res) {
      r.error = watch.fired() ? "timed out" : Describe(res.error());
      return r;
    }
    r.status = res->status;
    if (res->status < 200 || res->status > 299) {
      r.error = "HTTP " + std::to_string(res->status);
      return r;
    }
    r.ok = true;
  } catch (const std::exception& e) {
    r.error = e.what();
  } catch (...) {
    r.error = "unknown failure";
  }
  return r;
}

}  // namespace rt::services_detail
