#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "score/rate_limiter.h"
#include "score/score_service.h"

namespace zv::score {

// The HTTP face of the score service: one POST route per script at the server's root, the
// per-address rate limit, the body size limit and one log line per request. Refusals made
// before a script runs (too many requests, body too large) still answer in the script's own
// failure form, so the game counts them as a failed request and never as data.
//
// Connections are served by a few event-loop threads, so a client that is slow, idle or
// sending a byte a second costs a socket and a timer, never a thread: it cannot hold up
// anyone else. An upload is answered when the storage reports it durable; meanwhile its loop
// serves other connections.
class ScoreHttpServer {
 public:
  struct Settings {
    size_t maxBodyBytes = 4096;    // an upload is well under 1 KiB; chunked bodies count too
    size_t maxHeaderBytes = 8192;  // request line and headers together
    int requestSeconds = 10;       // the whole request, headers and body, from its first byte
    int idleSeconds = 5;           // a connection waiting for its next request
    int keepAliveRequests = 1000;  // requests on one connection before it is closed
    int eventThreads = 0;          // 0: one per core the process may run on
    // Behind a reverse proxy every request comes from the proxy: then the client is the last
    // address of X-Forwarded-For, which the proxy appends. Only for a proxy that sets it.
    bool trustForwardedFor = false;
  };
  using Log = std::function<void(const std::string& line)>;

  static constexpr const char* kHealthPath = "/health";
  static constexpr const char* kHealthAnswer = "zelvoran-score ok";

  ScoreHttpServer(ScoreService& service, RateLimiter& limiter, Settings settings, Log log);
  ~ScoreHttpServer();
  ScoreHttpServer(const ScoreHttpServer&) = delete;
  ScoreHttpServer& operator=(const ScoreHttpServer&) = delete;

  // Binds the listening socket; port 0 picks a free one. The bound port, or -1 with the
  // reason in error. A port another server already listens on is refused, never shared.
  int Bind(const std::string& host, int port, std::string* error = nullptr);
  // Serves on the bound socket until Stop(). False when it could not serve.
  bool Run();
  void Stop();
  bool running() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zv::score
