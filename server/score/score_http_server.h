#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include <httplib.h>

#include "score/rate_limiter.h"
#include "score/score_service.h"

namespace zv::score {

// The HTTP face of the score service: one POST route per script at the server's root, the
// per-address rate limit, the body size limit and one log line per request. Refusals made
// before a script runs (too many requests, body too large) still answer in the script's own
// failure form, so the game counts them as a failed request and never as data.
class ScoreHttpServer {
 public:
  struct Settings {
    size_t maxBodyBytes = 4096;  // an upload is well under 1 KiB
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveRequests = 20;
  };
  using Log = std::function<void(const std::string& line)>;

  static constexpr const char* kHealthPath = "/health";
  static constexpr const char* kHealthAnswer = "zelvoran-score ok";

  ScoreHttpServer(ScoreService& service, RateLimiter& limiter, Settings settings, Log log);
  ~ScoreHttpServer();
  ScoreHttpServer(const ScoreHttpServer&) = delete;
  ScoreHttpServer& operator=(const ScoreHttpServer&) = delete;

  // Binds the listening socket; port 0 picks a free one. The bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves on the bound socket until Stop(). False when it could not serve.
  bool Run();
  void Stop();
  bool running() const { return server_.is_running(); }

 private:
  ScoreService& service_;
  RateLimiter& limiter_;
  Settings settings_;
  Log log_;
  httplib::Server server_;
};

}  // namespace zv::score
