#pragma once
// Internal to the services: the few HTTP calls the clients make, kept behind plain types so
// the HTTP library stays inside http_transport.cpp. Blocking: call from worker threads only.

#include <cstddef>
#include <memory>
#include <string>

namespace rt::services_detail {

/// An http:// or https:// URL split into its parts.
struct HttpUrl {
  std::string scheme;  ///< "http" or "https"
  std::string host;    ///< without brackets for IPv6
  int port = 0;        ///< 1..65535 (80 / 443 when the URL gives none)
  std::string path;    ///< starts with "/", query included
  /// "scheme://host:port" as the HTTP client takes it.
  std::string Origin() const;
};

/// Splits `url`; false with `error` set for anything but http/https with a host, a valid port
/// and no user name or password.
bool ParseHttpUrl(const std::string& url, HttpUrl& out, std::string& error);

/// The outcome of one request: `ok` when an answer with status 200..299 arrived whole.
struct HttpResponse {
  bool ok = false;
  int status = 0;
  std::string body;
  /// Why it failed: "connection failed", "timed out", "HTTP 500", "response larger than N bytes".
  std::string error;
};

/// Lets another thread abandon the requests made with it: a running one has its socket shut
/// down (it then fails at once), later ones fail without connecting. Thread-safe.
class HttpCancel {
 public:
  HttpCancel();
  ~HttpCancel();
  HttpCancel(const HttpCancel&) = delete;
  HttpCancel& operator=(const HttpCancel&) = delete;
  void Cancel();
  bool cancelled() const;

  struct State;  ///< defined next to the HTTP client
  std::unique_ptr<State> state;
};

/// GET with connect and read timeouts and a total deadline of `timeoutSeconds` each (the
/// deadline covers the whole request, status line and headers included); the body is cut off
/// (failed) past `maxBytes`.
/// `cancel` may be null.
HttpResponse HttpGet(const HttpUrl& url, double timeoutSeconds, size_t maxBytes,
                     HttpCancel* cancel = nullptr);
/// POST of `body` with its content type, same timeouts and deadline.
HttpResponse HttpPost(const HttpUrl& url, const std::string& body, const std::string& contentType,
                      double timeoutSeconds, HttpCancel* cancel = nullptr);

}  // namespace rt::services_detail
