// What clients that do not play by the rules can and cannot do to the score server: share its
// port, oversize or disguise bodies, hold connections open, flood the boards, forge log lines.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "score_server_fixture.h"

namespace zv::score::testing {
namespace {

using Clock = std::chrono::steady_clock;

const Player kAnna{"0a0a0a0a0a0a0a0a", "Anna", "Null", "VN"};

// A plain TCP connection to the server, for requests no HTTP client library would send.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) close(fd_);
  }
  RawConnection(RawConnection&& other) noexcept : fd_(std::exchange(other.fd_, -1)), connected_(other.connected_) {}
  RawConnection(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  // Keeps what the kernel takes ahead of the server's reading small (autotuned, it can grow
  // to megabytes).
  void SmallSendBuffer() {
    const int bytes = 64 * 1024;
    setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
  }
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  bool Readable(int waitMs = 0) {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, waitMs) > 0;
  }
  // Everything the server sends until it closes the connection (or 5 s pass).
  std::string ReadAll() {
    std::string all;
    char buf[4096];
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < until && Readable(100)) {
      const ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) break;
      all.append(buf, static_cast<size_t>(n));
    }
    return all;
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::string StatusLine(const std::string& response) { return response.substr(0, response.find("\r\n")); }
std::string BodyOf(const std::string& response) {
  const size_t at = response.find("\r\n\r\n");
  return at == std::string::npos ? std::string() : response.substr(at + 4);
}

std::string Chunk(std::string_view data) {
  char size[16];
  std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  return size + std::string(data) + "\r\n";
}

// The HTTP side only, so SQLite is enough.
class HostileClientTest : public ScoreServerTest {};

TEST_P(HostileClientTest, APortAnotherServerListensOnIsRefused) {
  ScoreHttpServer second(service(), limiter(), {}, nullptr);
  std::string error;
  EXPECT_EQ(second.Bind("127.0.0.1", port_, &error), -1);
  EXPECT_NE(error.find("127.0.0.1:" + std::to_string(port_)), std::string::npos) << error;
  EXPECT_NE(error.find("already in use"), std::string::npos) << error;
  EXPECT_EQ(WorldList(), "null");  // the first server still answers
}

TEST_P(HostileClientTest, ChunkedBodiesAreAcceptedWithinTheLimitAndCutOffBeyondIt) {
  const std::string form = FormEncode(UploadForm(kAnna, 500));
  const std::string head = "POST /PostScoreZV.php HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n";

  RawConnection small(port_);
  ASSERT_TRUE(small.Send(head + Chunk(form.substr(0, 20)) + Chunk(form.substr(20)) + "0\r\n\r\n"));
  const std::string answer = small.ReadAll();
  EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK");
  EXPECT_EQ(BodyOf(answer), "Done");

  // A huge body without a Content-Type, sent until the server answers: it must answer long
  // before the body ends, and store nothing.
  Player big = kAnna;
  big.id = "0f0f0f0f0f0f0f0f";
  RawConnection huge(port_);
  huge.SmallSendBuffer();
  ASSERT_TRUE(huge.Send(head + Chunk(FormEncode(UploadForm(big, 900)) + "&pad=")));
  const std::string pad(1000, 'x');
  size_t sent = 0;
  while (sent < (32u << 20) && !huge.Readable() && huge.Send(Chunk(pad))) sent += pad.size();
  const std::string refused = huge.ReadAll();
  // What the socket buffers on both sides hold is sent before anyone reads it; a server
  // reading the whole body would answer only at the end.
  EXPECT_LT(sent, 8u << 20) << "the server kept reading the body";
  EXPECT_EQ(StatusLine(refused), "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(BodyOf(refused), "Error: the body is too large");
  EXPECT_EQ(WorldList(), "Anna;Null;500");
}

TEST_P(HostileClientTest, ConflictingBodyLengthsAreRefused) {
  const std::string form = FormEncode(UploadForm(kAnna, 500));
  const std::string length = std::to_string(form.size());
  const struct {
    const char* what;
    std::string headers;
  } cases[] = {
      {"two lengths", "Content-Length: " + length + "\r\nContent-Length: 5\r\n"},
      {"a list of two lengths", "Content-Length: " + length + ", 5\r\n"},
      {"a length and chunked", "Transfer-Encoding: chunked\r\nContent-Length: " + length + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawConnection conn(port_);
    ASSERT_TRUE(conn.Send("POST /PostScoreZV.php HTTP/1.1\r\nHost: t\r\n" + c.headers + "\r\n" + form));
    const std::string answer = conn.ReadAll();
    EXPECT_EQ(StatusLine(answer), "HTTP/1.1 400 Bad Request");
    EXPECT_TRUE(BodyOf(answer).starts_with("Error: ")) << answer;
  }
  EXPECT_EQ(WorldList(), "null");
}

TEST_P(HostileClientTest, EscapesInThePathCannotForgeLogLines) {
  RawConnection conn(port_);
  ASSERT_TRUE(conn.Send("GET /GetScoreZV.php%0A2026-12-25%2004:00:00%20zelvoran-score:%20forged%1B[2J HTTP/1.1\r\n"
                        "Host: t\r\nConnection: close\r\n\r\n"));
  EXPECT_TRUE(StatusLine(conn.ReadAll()).starts_with("HTTP/1.1 404"));
  const auto lines = LogLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/GetScoreZV.php\\x0a2026-12-25 04:00:00 zelvoran-score: forged\\x1b[2J 404"),
            std::string::npos)
      << lines[0];
  for (char c : lines[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << static_cast<int>(c) << " in " << lines[0];
}

// While a thousand connections trickle their headers a byte at a time or sit idle, others
// are still answered at once.
TEST_P(HostileClientTest, SlowAndIdleConnectionsDoNotHoldUpOthers) {
  constexpr int kSlow = 1000;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4 * kSlow));
  setrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 2 * kSlow + 100) GTEST_SKIP() << "needs " << 2 * kSlow + 100 << " open files";

  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(Upload({"player-" + std::to_string(1000 + i), "P" + std::to_string(i), "Null", "VN"}, 10 * i).body,
              "Done");
  }
  std::vector<RawConnection> slow;
  for (int i = 0; i < kSlow; ++i) {
    slow.emplace_back(port_);
    ASSERT_TRUE(slow.back().connected()) << i;
  }
  // Half of them start a request and then send one more byte of it every so often.
  const std::string request = "POST /GetScoreZV.php HTTP/1.1\r\nHost: t\r\nX-Pad: " + std::string(200, 'p');
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    for (size_t at = 0; !stop && at < request.size(); ++at) {
      for (int i = 0; i < kSlow; i += 2) slow[static_cast<size_t>(i)].Send(request.substr(at, 1));
      for (int wait = 0; wait < 10 && !stop; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  httplib::Client fresh("127.0.0.1", port_);
  fresh.set_connection_timeout(5, 0);
  fresh.set_read_timeout(5, 0);
  std::vector<double> health, lists;
  for (int i = 0; i < 10; ++i) {
    const auto t0 = Clock::now();
    auto h = fresh.Get(ScoreHttpServer::kHealthPath);
    const auto t1 = Clock::now();
    auto l = fresh.Post("/GetScoreZV.php", "table=useZelvoran&limit=30", "application/x-www-form-urlencoded");
    const auto t2 = Clock::now();
    ASSERT_TRUE(h && l) << "no answer while slow clients hold connections";
    EXPECT_EQ(h->body, ScoreHttpServer::kHealthAnswer);
    EXPECT_EQ(Lines(l->body).size(), 30u);
    health.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    lists.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  stop = true;
  trickle.join();
  // The median, so that one scheduling hiccup of a loaded test machine does not count.
  for (auto* times : {&health, &lists}) {
    std::sort(times->begin(), times->end());
    EXPECT_LT((*times)[times->size() / 2], 100.0) << "median ms; slowest " << times->back();
  }
}

class ShortDeadlineTest : public ScoreServerTest {
 protected:
  ShortDeadlineTest() {
    http_.requestSeconds = 1;
    http_.idleSeconds = 1;
  }
};

// A connection that keeps sending a byte now and then is still cut off once its request has
// taken the whole deadline, and one that sends nothing once it has idled its time.
TEST_P(ShortDeadlineTest, TricklingAndIdleConnectionsAreClosed) {
  RawConnection idle(port_);
  RawConnection slow(port_);
  ASSERT_TRUE(idle.connected() && slow.connected());
  const std::string request = "POST /GetScoreZV.php HTTP/1.1\r\nHost: t\r\nX-Pad: " + std::string(100, 'p');
  bool slowClosed = false;
  const auto until = Clock::now() + std::chrono::seconds(8);
  for (size_t at = 0; Clock::now() < until && at < request.size() && !slowClosed; ++at) {
    slowClosed = !slow.Send(request.substr(at, 1)) || (slow.Readable(100) && slow.ReadAll().empty());
  }
  EXPECT_TRUE(slowClosed) << "a request a byte at a time outlived its deadline";
  EXPECT_TRUE(idle.Readable(5000) && idle.ReadAll().empty()) << "an idle connection stayed open";
}

class FloodedServerTest : public ScoreServerTest {
 protected:
  FloodedServerTest() { newPlayers_.perHour = 3; }
};

TEST_P(FloodedServerTest, OneAddressAddsFewPlayersAnHourAndNoImplausibleScores) {
  std::vector<std::string> answers;
  for (int i = 0; i < 30; ++i) {
    const Reply r = Upload({"forged-device-" + std::to_string(100 + i), "Bot", "Null", "VN"}, 900'000 + i);
    answers.push_back(r.body);
  }
  EXPECT_EQ(std::count(answers.begin(), answers.end(), "Done"), 3);
  EXPECT_EQ(answers.back(), "Error: too many new players from this address");
  EXPECT_EQ(Lines(WorldList()).size(), 3u);

  // Players already on the board go on uploading; a score no run reaches is refused.
  EXPECT_EQ(Upload({"forged-device-100", "Bot", "Null", "VN"}, 950'000).body, "Done");
  EXPECT_EQ(Upload({"forged-device-101", "Bot", "Null", "VN"}, 1'000'000'000).body,
            "Error: score is higher than a run can reach");
  EXPECT_EQ(Lines(WorldList())[0], "Bot;Null;950000");

  clock_ = clock_ + 3600.0;  // an hour later the address may add players again
  EXPECT_EQ(Upload(kAnna, 5).body, "Done");
  EXPECT_EQ(Lines(WorldList()).size(), 4u);
}

class ForwardedForTest : public ScoreServerTest {
 protected:
  ForwardedForTest() { newPlayers_.perHour = 1; }

  // Uploads of three new players that a proxy says come from three addresses; how many went
  // through.
  int DoneFromThreeForwardedAddresses() {
    int done = 0;
    for (int i = 0; i < 3; ++i) {
      httplib::Client c("127.0.0.1", port_);
      const httplib::Headers headers{{"X-Forwarded-For", "203.0.113.7, 198.51.100." + std::to_string(i)}};
      auto r = c.Post("/PostScoreZV.php", headers,
                      FormEncode(UploadForm({"proxied-device-" + std::to_string(i), "P", "Null", "VN"}, 10)),
                      "application/x-www-form-urlencoded");
      EXPECT_TRUE(r);
      done += r && r->body == "Done";
    }
    return done;
  }
};

class TrustedProxyTest : public ForwardedForTest {
 protected:
  TrustedProxyTest() { http_.trustForwardedFor = true; }
};

TEST_P(ForwardedForTest, AClientCannotSlipPastTheLimitsBySendingTheProxysHeader) {
  EXPECT_EQ(DoneFromThreeForwardedAddresses(), 1);
  const auto lines = LogLines(1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("127.0.0.1 ", 0), 0u) << lines[0];
}

TEST_P(TrustedProxyTest, BehindTheProxyTheLimitsCountTheForwardedAddress) {
  EXPECT_EQ(DoneFromThreeForwardedAddresses(), 3);
  const auto lines = LogLines(1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("198.51.100.0 ", 0), 0u) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Backends, FloodedServerTest, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, HostileClientTest, ::testing::Values(Backend::kSqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, ShortDeadlineTest, ::testing::Values(Backend::kSqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, ForwardedForTest, ::testing::Values(Backend::kSqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, TrustedProxyTest, ::testing::Values(Backend::kSqlite), BackendName);

}  // namespace
}  // namespace zv::score::testing
