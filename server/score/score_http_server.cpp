#include "score/score_http_server.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <utility>  // std::exchange, which Asio uses without including it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "score/log_text.h"

namespace zv::score {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

constexpr const char* kTextPlain = "text/plain; charset=utf-8";
constexpr size_t kMaxDrainBytes = 64 * 1024;  // read and dropped after a refusal, at most
constexpr auto kDrainTime = std::chrono::seconds(1);

int CoresWeMayUse() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

std::string_view PathOf(beast::string_view target) { return View(target).substr(0, View(target).find('?')); }

std::string ScriptOf(std::string_view path) {
  if (path.size() < 2 || path[0] != '/') return {};
  path.remove_prefix(1);
  for (std::string_view script : ScoreService::Scripts())
    if (script == path) return std::string(script);
  return {};
}

bool IsFormContent(const Request& req) {
  const auto type = req.find(http::field::content_type);
  if (type == req.end()) return true;  // a bare body is read as a form too
  return View(type->value()).starts_with("application/x-www-form-urlencoded");
}

// What a request is answered with, before it becomes an HTTP message.
struct Reply {
  int status = 200;
  std::string body;
  std::string note;  // the reason of a refusal, for the log
  long long retryAfter = 0;
};

}  // namespace

struct ScoreHttpServer::Impl {
  Impl(ScoreService& service, RateLimiter& limiter, Settings settings, Log log)
      : service(service),
        limiter(limiter),
        settings(settings),
        log(std::move(log)) {}

  void Accept();
  std::string ClientOf(const Request& req, const std::string& peer) const;
  using Answered = std::function<void(Reply)>;
  void Route(const Request& req, const std::string& client, Answered answered);
  Reply Refusal(std::string_view path, int status, std::string reason, const std::string& client);
  void LogRequest(const std::string& client, std::string_view method, std::string_view target, const Reply& r) const;

  ScoreService& service;
  RateLimiter& limiter;
  Settings settings;
  Log log;
  // The accepting loop runs on Run()'s thread; every connection is handed to one of the
  // event loops, each run by one thread and sharing nothing with the others.
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  std::vector<std::unique_ptr<asio::io_context>> loops;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
  size_t nextLoop = 0;
  std::atomic<int> answersDue{0};  // requests with the service whose answer has not come back
  std::atomic<bool> serving{false};
};

namespace {

// One client connection: waits for a request (idle limit), reads it whole (request deadline,
// body and header caps), answers, and either waits for the next one or closes.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, ScoreHttpServer::Impl& server) : stream_(std::move(socket)), server_(server) {}

  void Start() {
    beast::error_code ec;
    const auto peer = stream_.socket().remote_endpoint(ec);
    peer_ = ec ? std::string() : peer.address().to_string();
    WaitForRequest();
  }

 private:
  const ScoreHttpServer::Settings& settings() const { return server_.settings; }

  // The idle limit runs until the first byte of the next request; from then on the request
  // deadline, which a client trickling its headers cannot push back.
  void WaitForRequest() {
    if (buffer_.size() > 0) return ReadRequest();  // the client sent its next request already
    stream_.expires_after(std::chrono::seconds(settings().idleSeconds));
    stream_.async_read_some(buffer_.prepare(2048), [self = shared_from_this()](beast::error_code ec, size_t n) {
      if (ec) return self->Close();
      self->buffer_.commit(n);
      self->ReadRequest();
    });
  }

  void ReadRequest() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(settings().maxHeaderBytes));
    parser_->body_limit(settings().maxBodyBytes);
    stream_.expires_after(std::chrono::seconds(settings().requestSeconds));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
  }

  void OnRequest(beast::error_code ec) {
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::operation_aborted ||
        ec == asio::error::connection_reset || ec == asio::error::eof)
      return Close();
    const Request& req = parser_->get();
    client_ = server_.ClientOf(req, peer_);
    if (ec) return Refuse(req, ec);

    ++served_;
    const bool keepAlive = req.keep_alive() && served_ < settings().keepAliveRequests;
    // Most answers come at once, on this loop; an upload's comes from the storage's thread
    // once it is durable, and is then handed back to this loop.
    server_.Route(req, client_, [self = shared_from_this(), keepAlive](Reply reply) {
      asio::dispatch(self->stream_.get_executor(), [self, reply = std::move(reply), keepAlive]() mutable {
        self->Send(std::move(reply), self->parser_->get(), keepAlive);
      });
    });
  }

  // A request that broke a limit or could not be parsed. Its unread rest may still be on the
  // way, so the connection ends after the answer.
  void Refuse(const Request& req, beast::error_code ec) {
    const auto [status, reason] = ec == http::error::body_limit            ? std::pair{413, "the body is too large"}
                                  : ec == http::error::header_limit        ? std::pair{431, "the headers are too large"}
                                  : ec == http::error::bad_content_length ? std::pair{400, "conflicting body length"}
                                                                           : std::pair{400, "not a well-formed HTTP request"};
    Send(server_.Refusal(PathOf(req.target()), status, reason, client_), req, false);
  }

  void Send(Reply reply, const Request& req, bool keepAlive) {
    server_.LogRequest(client_, View(req.method_string()), View(req.target()), reply);
    res_ = Response(static_cast<http::status>(reply.status), req.version() ? req.version() : 11);
    res_.set(http::field::content_type, kTextPlain);
    if (reply.retryAfter > 0) res_.set(http::field::retry_after, std::to_string(reply.retryAfter));
    res_.keep_alive(keepAlive);
    res_.body() = std::move(reply.body);
    res_.prepare_payload();
    stream_.expires_after(std::chrono::seconds(settings().requestSeconds));
    http::async_write(stream_, res_, [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      if (keepAlive) return self->WaitForRequest();
      self->LingeringClose();
    });
  }

  // Closing a socket with unread data resets the connection, and the client may then lose
  // the answer it has not read yet. So the sending side closes first and whatever the client
  // still sends is read and dropped, within a byte and time budget.
  void LingeringClose() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.expires_after(kDrainTime);
    Drain();
  }

  void Drain() {
    buffer_.consume(buffer_.size());
    stream_.async_read_some(buffer_.prepare(8192), [self = shared_from_this()](beast::error_code ec, size_t n) {
      self->drained_ += n;
      if (ec || self->drained_ > kMaxDrainBytes) return self->Close();
      self->Drain();
    });
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().close(ec);
  }

  beast::tcp_stream stream_;
  ScoreHttpServer::Impl& server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Response res_;
  std::string peer_;    // the socket's address
  std::string client_;  // the address the request is counted against
  int served_ = 0;
  size_t drained_ = 0;
};

}  // namespace

void ScoreHttpServer::Impl::Accept() {
  asio::io_context& loop = *loops[nextLoop++ % loops.size()];
  acceptor.async_accept(loop, [this](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (!ec) {
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);  // small answers must not wait for Nagle
      std::make_shared<Session>(std::move(socket), *this)->Start();
    }
    Accept();
  });
}

std::string ScoreHttpServer::Impl::ClientOf(const Request& req, const std::string& peer) const {
  if (!settings.trustForwardedFor) return peer;
  const auto forwarded = req.find("X-Forwarded-For");
  if (forwarded == req.end()) return peer;
  const std::string_view list = View(forwarded->value());
  std::string_view last = list.substr(list.rfind(',') == std::string_view::npos ? 0 : list.rfind(',') + 1);
  while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  return last.empty() ? peer : std::string(last);
}

// Refused requests spend a token too, so probing paths or sending huge bodies slows a client
// down like any other burst.
Reply ScoreHttpServer::Impl::Refusal(std::string_view path, int status, std::string reason, const std::string& client) {
  limiter.Allow(client);
  Reply r;
  r.status = status;
  r.body = ScoreService::RefusalBody(ScriptOf(path), reason);
  r.note = std::move(reason);
  return r;
}

void ScoreHttpServer::Impl::Route(const Request& req, const std::string& client, Answered answered) {
  const std::string_view path = PathOf(req.target());
  if (req.method() == http::verb::get && path == kHealthPath) return answered({200, kHealthAnswer, {}, 0});
  const std::string script = ScriptOf(path);
  if (script.empty() || req.method() != http::verb::post) return answered(Refusal(path, 404, "request refused", client));

  // The limit is checked once the body has been read (it is at most maxBodyBytes): answering
  // before that would leave the unread body on the connection, to be taken for a request.
  if (!limiter.Allow(client)) {
    const double wait = limiter.RetryAfter(client);
    return answered({429, ScoreService::RefusalBody(script, "too many requests"), "too many requests",
                     static_cast<long long>(std::ceil(std::max(1.0, wait)))});
  }
  if (!IsFormContent(req)) {
    return answered(
        {415, ScoreService::RefusalBody(script, "the body must be a URL-encoded form"), "not a URL-encoded form", 0});
  }
  ++answersDue;
  service.Handle(script, req.body(), client, [this, answered = std::move(answered)](ScoreService::Answer answer) {
    answered({answer.status, std::move(answer.body), std::move(answer.note), 0});
    --answersDue;
  });
}

// Address, request line, status and the reason for a refusal, all escaped. Never the body: it
// carries the device identifier, which is what lets an upload write to a player's row.
void ScoreHttpServer::Impl::LogRequest(const std::string& client, std::string_view method, std::string_view target,
                                       const Reply& r) const {
  if (!log) return;
  std::string line = LogText(client) + " " + LogText(method) + " " + LogTarget(target) + " " + std::to_string(r.status);
  if (!r.note.empty()) line += " (" + LogText(r.note) + ")";
  log(line);
}

ScoreHttpServer::ScoreHttpServer(ScoreService& service, RateLimiter& limiter, Settings settings, Log log)
    : impl_(std::make_unique<Impl>(service, limiter, settings, std::move(log))) {}

// The loops may go only once no answer can be handed to them any more.
ScoreHttpServer::~ScoreHttpServer() {
  Stop();
  while (impl_->answersDue > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int ScoreHttpServer::Bind(const std::string& host, int port, std::string* error) {
  const std::string where = host + ":" + std::to_string(port);
  beast::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  if (ec) {
    if (error) *error = "cannot listen on " + where + ": not an IP address";
    return -1;
  }
  tcp::acceptor& acceptor = impl_->acceptor;
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  // SO_REUSEADDR only lets a restart bind while old connections of its own linger; unlike
  // SO_REUSEPORT it never lets two servers share a port someone is listening on.
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    if (error) {
      *error = "cannot listen on " + where + ": " +
               (ec == asio::error::address_in_use ? "the port is already in use by another program" : ec.message());
    }
    acceptor.close(ec);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

bool ScoreHttpServer::Run() {
  if (!impl_->acceptor.is_open()) return false;
  const int threads = impl_->settings.eventThreads > 0 ? impl_->settings.eventThreads : CoresWeMayUse();
  for (int i = 0; i < threads; ++i) {
    impl_->loops.push_back(std::make_unique<asio::io_context>(1));
    impl_->keepRunning.push_back(asio::make_work_guard(*impl_->loops.back()));
  }
  std::vector<std::thread> runners;
  for (auto& loop : impl_->loops) runners.emplace_back([&loop] { loop->run(); });
  impl_->Accept();
  impl_->serving = true;
  impl_->io.run();
  for (auto& loop : impl_->loops) loop->stop();
  for (std::thread& t : runners) t.join();
  impl_->serving = false;
  return true;
}

void ScoreHttpServer::Stop() { impl_->io.stop(); }

bool ScoreHttpServer::running() const { return impl_->serving; }

}  // namespace zv::score
