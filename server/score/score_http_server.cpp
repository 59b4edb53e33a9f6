#include "score/score_http_server.h"

#include <cmath>

namespace zv::score {
namespace {

constexpr const char* kTextPlain = "text/plain; charset=utf-8";

// The reason a request was refused, handed from the handler to the logger. Both run on the
// worker thread that serves the request, one request at a time.
thread_local std::string tRefusal;

std::string ScriptOf(const httplib::Request& req) {
  if (req.path.size() < 2 || req.path[0] != '/') return {};
  const std::string_view name(req.path.c_str() + 1);
  for (std::string_view script : ScoreService::Scripts())
    if (script == name) return std::string(script);
  return {};
}

bool IsFormContent(const httplib::Request& req) {
  if (!req.has_header("Content-Type")) return true;  // a bare body is read as a form too
  const std::string type = req.get_header_value("Content-Type");
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

}  // namespace

ScoreHttpServer::ScoreHttpServer(ScoreService& service, RateLimiter& limiter, Settings settings, Log log)
    : service_(service), limiter_(limiter), settings_(settings), log_(std::move(log)) {
  server_.set_payload_max_length(settings_.maxBodyBytes);
  server_.set_read_timeout(settings_.readTimeoutSeconds, 0);
  server_.set_write_timeout(settings_.writeTimeoutSeconds, 0);
  server_.set_keep_alive_max_count(static_cast<size_t>(settings_.keepAliveRequests));
  server_.set_keep_alive_timeout(5);
  server_.set_tcp_nodelay(true);  // small answers on kept-alive connections must not wait for Nagle

  server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    tRefusal.clear();
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // The limit is checked once the body has been read (it is at most maxBodyBytes): answering
  // before that would leave the unread body on the connection, to be taken for a request.
  for (std::string_view script : ScoreService::Scripts()) {
    const std::string name(script);
    server_.Post("/" + name, [this, name](const httplib::Request& req, httplib::Response& res) {
      if (!limiter_.Allow(req.remote_addr)) {
        const double wait = limiter_.RetryAfter(req.remote_addr);
        res.status = 429;
        res.set_header("Retry-After", std::to_string(static_cast<long long>(std::ceil(std::max(1.0, wait)))));
        res.set_content(ScoreService::RefusalBody(name, "too many requests"), kTextPlain);
        tRefusal = "too many requests";
        return;
      }
      if (!IsFormContent(req)) {
        res.status = 415;
        res.set_content(ScoreService::RefusalBody(name, "the body must be a URL-encoded form"), kTextPlain);
        tRefusal = "not a URL-encoded form";
        return;
      }
      ScoreService::Answer answer = service_.Handle(name, req.body);
      res.status = answer.status;
      res.set_content(answer.body, kTextPlain);
      tRefusal = std::move(answer.note);
    });
  }
  server_.Get(kHealthPath, [](const httplib::Request&, httplib::Response& res) { res.set_content(kHealthAnswer, kTextPlain); });

  // Statuses the library sets itself (413 for a large body, 404, 400 for a broken request)
  // get the script's failure text instead of an HTML page.
  server_.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req,
                                                                          httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    // Refused requests spend a token too, so probing paths or sending huge bodies slows a
    // client down like any other burst.
    limiter_.Allow(req.remote_addr);
    const std::string reason = res.status == 413 ? "the body is too large" : "request refused";
    res.set_content(ScoreService::RefusalBody(ScriptOf(req), reason), kTextPlain);
    if (tRefusal.empty()) tRefusal = reason;
    return httplib::Server::HandlerResponse::Handled;
  }));

  // Address, request line, status and the reason for a refusal. Never the body: it carries
  // the device identifier, which is what lets an upload write to a player's row.
  server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    if (!log_) return;
    auto shown = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    std::string line = shown(req.remote_addr) + " " + shown(req.method) + " " + shown(req.path) + " " +
                       std::to_string(res.status);
    if (!tRefusal.empty()) line += " (" + tRefusal + ")";
    tRefusal.clear();
    log_(line);
  });
}

ScoreHttpServer::~ScoreHttpServer() { Stop(); }

int ScoreHttpServer::Bind(const std::string& host, int port) {
  if (port == 0) return server_.bind_to_any_port(host);
  return server_.bind_to_port(host, port) ? port : -1;
}

bool ScoreHttpServer::Run() { return server_.listen_after_bind(); }

void ScoreHttpServer::Stop() { server_.stop(); }

}  // namespace zv::score
