// The web client against real HTTP and HTTPS servers on loopback (cpp-httplib in a thread of
// the test), polled once a "frame" the way the engine polls it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/image/png_codec.h"
#include "platform/net/http_client.h"

namespace zv {
namespace {

using namespace std::chrono_literals;

// Frames of the engine, each polling the client, until the request ends or two seconds pass.
bool RunUntilDone(Engine& engine, const HttpRequestPtr& request) {
  // Real time rather than engine time, because the answer comes from a server on another thread.
  // Frames here run far faster than 60 a second, so the engine's clock gets ahead of this one.
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    engine.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(1ms);
  }
  // Asked again instead of returning true, so a request that ended in the last round before the
  // deadline still counts as done.
  return request->isDone();
}

// The default 3 x 2 is the size checked after the download; /wide.png asks for a width of 2000 to
// get a picture that is refused.
std::string PngBytes(int width = 3, int height = 2) {
  Picture picture(width, height, 0xFF0000FFu);
  std::vector<uint8_t> bytes;
  std::string error;
  // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. The
  // route handlers call this on a server thread.
  EXPECT_TRUE(EncodePng(picture, &bytes, &error)) << error;
  return {bytes.begin(), bytes.end()};
}

// Owns a server and the thread that runs it, for as long as the object lives. The type is a
// parameter so that the plain and the TLS server share the same start and stop.
template <class Server>
class Serving {
 public:
  explicit Serving(std::unique_ptr<Server> server) : server_(std::move(server)) {
    // Binding happens here and not in the thread, so the port is known before Url can be called.
    // Letting the system choose it keeps parallel runs from colliding.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be missed, and the join would wait for ever.
    while (!server_->is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Serving() {
    // stop() makes listen_after_bind return, which lets the join finish. The join must come before
    // server_ is destroyed, because the thread is still using it.
    server_->stop();
    thread_.join();
  }
  Server& server() { return *server_; }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<Server> server_;
  int port_ = 0;
  std::thread thread_;
};

// Takes the base class, so the HTTPS server gets the same routes as the plain one.
void AddRoutes(httplib::Server& s) {
  s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    // Joins the content type and the raw body with a bar, so one comparison checks both the header
    // and the encoding.
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("M01;daily;0;10;0;500", "text/plain"); });
  s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  // 4096 bytes are four times the 1024 that SmallLimits allows for text.
  s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(4096, 'x'), "text/plain"); });
  s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    // Longer than the 300 ms total timeout, so a client with SmallLimits gives up or is cancelled
    // before the answer is sent.
    std::this_thread::sleep_for(800ms);
    res.set_content("late", "text/plain");
  });
  s.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(PngBytes(), "image/png"); });
  s.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(PngBytes(2000, 1), "image/png"); });
  s.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
    // Begins like a PNG and is served as one with status 200, so only decoding can turn it down.
    res.set_content("\x89PNG this is not a picture", "image/png");
  });
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() : web_(std::make_unique<httplib::Server>()) {
    engine_.world().RegisterScene("A", [](World&) {});
    engine_.world().RegisterScene("B", [](World&) {});
    engine_.world().LoadScene("A");
    // LoadScene takes effect during a frame, so one is run here to have scene A in place before a
    // test makes its first request.
    engine_.Frame(1.0f / 60.0f);
  }
  // Limits small enough to be reached quickly: 300 ms lies below the 800 ms of /slow and far below
  // the two seconds RunUntilDone waits, so a timeout shows as a failed request and not as a wait
  // that ran out.
  static HttpClientOptions SmallLimits() {
    HttpClientOptions o;
    o.totalTimeoutMs = 300;
    o.connectTimeoutMs = 300;
    o.maxTextBytes = 1024;
    return o;
  }
  void SetUp() override { AddRoutes(web_.server()); }

  Engine engine_;
  Serving<httplib::Server> web_;
};

TEST_F(HttpClientTest, PostsAnEncodedFormAndReadsTheAnswer) {
  // Made in the test body, so it is destroyed before the engine and the server of the fixture.
  HttpClient client(engine_, SmallLimits());
  HttpRequestPtr r = client.PostForm(web_.Url("http", "/echo"), {{"table", "MissionsiRun"}, {"name", "Zoë & Co"}});
  ASSERT_TRUE(RunUntilDone(engine_, r));
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->status(), 200);
  // A space becomes %20 and not a plus, the ampersand %26, and ë its two UTF-8 bytes, C3 AB. The
  // fields keep the order they were given in.
  EXPECT_EQ(r->body(), "application/x-www-form-urlencoded|table=MissionsiRun&name=Zo%C3%AB%20%26%20Co");
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, DownloadsTextAndPictures) {
  HttpClient client(engine_, SmallLimits());
  HttpRequestPtr text = client.GetText(web_.Url("http", "/text"));
  HttpRequestPtr picture = client.GetImage(web_.Url("http", "/picture.png"));
  ASSERT_TRUE(RunUntilDone(engine_, text));
  // Both requests were in flight during the first wait, so this one may return at once.
  ASSERT_TRUE(RunUntilDone(engine_, picture));
  EXPECT_EQ(text->body(), "M01;daily;0;10;0;500");
  ASSERT_TRUE(picture->succeeded()) << picture->error();
  EXPECT_EQ(picture->picture().width, 3);
  EXPECT_EQ(picture->picture().height, 2);
}

TEST_F(HttpClientTest, EveryWayARequestCanFailEndsItAsFailed) {
  HttpClient client(engine_, SmallLimits());
  // Each row is run as its own request with the same client, which also shows that one failure
  // does not spoil the next request.
  const struct {
    const char* what;
    HttpRequest::Kind kind;
    std::string url;
    const char* error;  // part of the error, "" for any
  } cases[] = {
      {"answer over the text cap", HttpRequest::Kind::Text, web_.Url("http", "/big"), "larger than 1024"},
      {"no answer within the total timeout", HttpRequest::Kind::Text, web_.Url("http", "/slow"), ""},
      {"nobody listening", HttpRequest::Kind::Text, "http://127.0.0.1:1/x", ""},
      {"a picture that does not decode", HttpRequest::Kind::Image, web_.Url("http", "/garbage.png"), ""},
      {"a picture that is not there", HttpRequest::Kind::Image, web_.Url("http", "/missing"), "status 404"},
      {"a picture wider than an avatar may be", HttpRequest::Kind::Image, web_.Url("http", "/wide.png"), ""},
      {"a scheme other than the web", HttpRequest::Kind::Text, "file:///etc/passwd", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HttpRequestPtr r = c.kind == HttpRequest::Kind::Image ? client.GetImage(c.url) : client.GetText(c.url);
    ASSERT_TRUE(RunUntilDone(engine_, r));
    EXPECT_EQ(r->state(), HttpRequest::State::Failed);
    // Nothing partial is handed out, not even for /big, whose first bytes were within the cap.
    EXPECT_TRUE(r->body().empty());
    EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
  }
  // A missing text is still an answer: the caller sees its status.
  HttpRequestPtr missing = client.GetText(web_.Url("http", "/missing"));
  ASSERT_TRUE(RunUntilDone(engine_, missing));
  // The same 404 fails an image request above, because there is no picture to give; for text it is
  // left to the caller to judge.
  EXPECT_TRUE(missing->succeeded());
  EXPECT_EQ(missing->status(), 404);
}

TEST_F(HttpClientTest, RequestsEndWithTheirOwnerOrTheirScene) {
  HttpClient client(engine_, SmallLimits());
  HttpRequestPtr kept = client.GetText(web_.Url("http", "/slow"));
  // The returned pointer is dropped at once, so no one outside the client holds the request; after
  // the next frame only the kept one counts as in flight.
  client.GetText(web_.Url("http", "/slow"));  // nobody keeps this one
  engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(client.inFlight(), 1u);
  EXPECT_FALSE(kept->isDone());

  engine_.world().LoadScene("B");
  engine_.Frame(1.0f / 60.0f);  // the scene changes at the end of this frame
  // This frame runs wholly in scene B, so by its end the client has had its chance to drop what
  // was started in A.
  engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(kept->state(), HttpRequest::State::Cancelled);
  EXPECT_EQ(client.inFlight(), 0u);

  HttpRequestPtr later = client.GetText(web_.Url("http", "/text"));
  client.Cancel(later);
  // Cancel changes the state directly, with no frame in between.
  EXPECT_EQ(later->state(), HttpRequest::State::Cancelled);
}

// HTTPS: a server whose certificate the client cannot trust is refused; with that
// certificate as the trusted bundle the same request goes through.
TEST(HttpClientHttps, ChecksTheServersCertificate) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zv_https_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  // Makes a self-signed certificate. The client connects by address, so the address has to be in
  // subjectAltName for the host check to pass; -nodes leaves the key without a passphrase, so the
  // server can load it unattended.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  // The constructor reads both files, so it has to come after the openssl command.
  Serving<httplib::SSLServer> web(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
  AddRoutes(web.server());

  Engine engine;
  HttpClientOptions untrusting;
  untrusting.totalTimeoutMs = 2000;
  {
    HttpClient client(engine, untrusting);
    HttpRequestPtr r = client.GetText(web.Url("https", "/text"));
    ASSERT_TRUE(RunUntilDone(engine, r));
    EXPECT_EQ(r->state(), HttpRequest::State::Failed) << r->body();
  }
  // A copy that differs only in the bundle, so trust alone accounts for the different outcome.
  HttpClientOptions trusting = untrusting;
  trusting.caBundle = cert;
  HttpClient client(engine, trusting);
  HttpRequestPtr r = client.GetText(web.Url("https", "/text"));
  ASSERT_TRUE(RunUntilDone(engine, r));
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->body(), "M01;daily;0;10;0;500");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv
