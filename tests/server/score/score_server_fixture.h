/*
 * Builds a store, quota, list cache, service, limiter and HTTP server for each test and talks to
 * them through a real HTTP client. SetUp makes them from the store upward and runs the server on a
 * thread of its own; TearDown closes the client, stops the server and joins that thread.
 * UploadForm and FormEncode turn a player's results into a request body, which PostRaw sends,
 * handing back a Reply. clock_ and day_ are atomic because callbacks given to the server's parts
 * read them while a test may change them.
 */
#pragma once
// Runs the real score server in-process on a free loopback port, on SQLite (a file in a
// temporary directory) or on a throwaway PostgreSQL cluster, with the calendar day and the
// limiters' clock under the test's control.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "postgres_cluster.h"
#include "score/daily_goals.h"
#include "score/new_player_quota.h"
#include "score/postgres_score_store.h"
#include "score/rate_limiter.h"
#include "score/score_http_server.h"
#include "score/score_service.h"
#include "score/sqlite_score_store.h"

namespace zv::score::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes everything but the unreserved characters, as a form encoder does.
inline std::string FormEncode(const Fields& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    for (const std::string* part : {&name, &value}) {
      // Unsigned, so that bytes above 127 give an index of 0 to 15 below and not a negative one.
      // The byte 0xC3 becomes "%C3": 0xC3 >> 4 is 12, 'C', and 0xC3 & 15 is 3. A space becomes
      // "%20", not '+'.
      for (unsigned char c : *part) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
          out.push_back(static_cast<char>(c));
        } else {
          out.push_back('%');
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        }
      }
      // The addresses are compared, not the texts, so the '=' comes once even when name and value
      // are equal.
      if (part == &name) out.push_back('=');
    }
  }
  return out;
}

// avatar and country default to the text "Null", which is sent as it stands, so an id and a name
// are enough for a full upload.
struct Player {
  std::string id;
  std::string name;
  std::string avatar = "Null";
  std::string country = "Null";
};

// The upload exactly as the game sends it, fields in the game's order.
inline Fields UploadForm(const Player& p, long long score, int win = 0, int lose = 0, int fail = 0) {
  return {{"table", "useZelvoran"},         {"idUser", p.id},     {"name", p.name},
          {"avatar", p.avatar},             {"score", std::to_string(score)}, {"country", p.country},
          {"win", std::to_string(win)},     {"lose", std::to_string(lose)},   {"fail", std::to_string(fail)}};
}

// Never returns an empty vector: an empty body gives one empty line, and "a\n" gives "a" and an
// empty line.
inline std::vector<std::string> Lines(const std::string& body) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t at = body.find('\n', start);
    lines.push_back(body.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return lines;
    start = at + 1;
  }
}

// SetUp parses this text for every server test and asserts that it is accepted, so a mistake here
// fails them all.
constexpr const char* kTestGoals =
    "[missions]\n"
    "M01;daily;0;10;0;500\n"
    "M02;daily;1;15;1;2\n"
    "M03;daily;2;8;2;3\n"
    "[challenges]\n"
    "C01;daily;RUN;0;300,600\n"
    "C02;daily;JUMP;1;1,3\n";

enum class Backend { kSqlite, kPostgres };

// GoogleTest puts this into the test's name, where only letters, digits and underscores may stand.
inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}
// GoogleTest finds this through the namespace of Backend, so it has to stay beside the enum;
// without it a failure would show the value's raw bytes or number.
inline void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::kSqlite ? "SQLite" : "PostgreSQL"); }

// The storage of one test: a fresh SQLite file, or a fresh database on the shared cluster.
// skip says why there is none when PostgreSQL is not installed.
inline std::unique_ptr<ScoreStore> OpenTestStore(Backend backend, const std::filesystem::path& dir,
                                                 std::string* skip) {
  std::string error;
  if (backend == Backend::kSqlite) {
    auto store = SqliteScoreStore::Open((dir / "score.db").string(), &error, 2);
    // An ASSERT would not compile here, as it returns without a value. The null store goes back to
    // SetUp, whose own ASSERT ends the test.
    EXPECT_TRUE(store) << error;
    return store;
  }
  std::string why;
  PostgresCluster* cluster = PostgresCluster::Shared(&why);
  if (!cluster) {
    *skip = "PostgreSQL tests skipped: " + why;
    return nullptr;
  }
  PostgresScoreStore::Settings settings;
  settings.connection = cluster->NewDatabase(&error);
  settings.connections = 2;
  EXPECT_FALSE(settings.connection.empty()) << error;
  // With the cluster running, a database that cannot be made is a failure and not a reason to
  // skip, so skip stays empty.
  auto store = settings.connection.empty() ? nullptr : PostgresScoreStore::Open(settings, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

// A temporary directory for the test's own files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/zv-score-test-XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array. On failure the path stays
    // empty; users must check for that, as SetUp does.
    path_ = mkdtemp(name) ? name : "";
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class ScoreServerTest : public ::testing::TestWithParam<Backend> {
 protected:
  // Derived fixtures change the limits before SetUp starts the server.
  RateLimiter::Settings rate_{1000.0, 0.0, 1000};
  NewPlayerQuota::Settings newPlayers_{0};
  double listCacheSeconds_ = 1.0;
  ScoreHttpServer::Settings http_{};
  ScoreService::Settings service_{};

  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    std::string skip;
    store_ = OpenTestStore(GetParam(), dir_.path(), &skip);
    // This leaves SetUp and the test's body does not run, but TearDown still does, with server_
    // and client_ null.
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_TRUE(store_);
    auto goals = DailyGoals::Parse(kTestGoals, "test goals", {});
    ASSERT_TRUE(goals.ok()) << goals.error;
    // The quota, the list cache and the limiter all read clock_ through such a callback, so one
    // store to it moves time for all three.
    quota_ = std::make_unique<NewPlayerQuota>(newPlayers_, [this] { return clock_.load(); });
    lists_ = std::make_unique<ListCache>(listCacheSeconds_, [this] { return clock_.load(); });
    service_impl_ = std::make_unique<ScoreService>(*store_, goals.goals, service_, Today(), *quota_, *lists_);
    limiter_ = std::make_unique<RateLimiter>(rate_, [this] { return clock_.load(); });
    server_ = std::make_unique<ScoreHttpServer>(*service_impl_, *limiter_, http_, [this](const std::string& line) {
      // The server calls this from its own threads while the test may be reading log_ in LogLines.
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    // Port 0 lets the system choose, and Bind returns the port chosen, which the client needs
    // below.
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Run(); });
    // Run works on the other thread, so the test waits for it, for roughly 5 seconds at most (5000
    // waits of 1 ms).
    for (int i = 0; i < 5000 && !server_->running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(server_->running());
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_connection_timeout(5, 0);
    client_->set_read_timeout(5, 0);
    client_->set_write_timeout(5, 0);
    client_->set_keep_alive(true);  // as a game client reusing its connection would
    client_->set_tcp_nodelay(true);
  }

  void TearDown() override {
    client_.reset();  // closes its kept-alive connection so the server's workers end at once
    if (server_) server_->Stop();
    // The join needs Stop before it, or Run would not return. Destroying a thread that is still
    // joinable would end the whole test program, so this is also done when SetUp stopped halfway.
    if (thread_.joinable()) thread_.join();
  }

  struct Reply {
    int status = 0;
    std::string body;
    std::string retryAfter;
  };

  Reply PostRaw(std::string_view script, const std::string& body,
                const std::string& type = "application/x-www-form-urlencoded") {
    auto res = client_->Post("/" + std::string(script), body, type.c_str());
    if (!res) {
      // This records the failure but does not end the test; the caller goes on with status 0 and
      // an empty body. With an answer, retryAfter is empty unless the server sent that header.
      ADD_FAILURE() << "no answer from " << script << ": " << httplib::to_string(res.error());
      return {};
    }
    return {res->status, res->body, res->get_header_value("Retry-After")};
  }
  Reply Post(std::string_view script, const Fields& fields) { return PostRaw(script, FormEncode(fields)); }

  Reply Upload(const Player& p, long long score, int win = 0, int lose = 0, int fail = 0) {
    return Post(ScoreService::kPostScore, UploadForm(p, score, win, lose, fail));
  }
  std::string CountryList(const std::string& country, const std::string& limit = "30") {
    return Post(ScoreService::kCountryList, {{"table", "useZelvoran"}, {"limit", limit}, {"country", country}}).body;
  }
  std::string WorldList(const std::string& limit = "30") {
    return Post(ScoreService::kWorldList, {{"table", "useZelvoran"}, {"limit", limit}}).body;
  }
  std::string RacersList(const std::string& limit = "30") {
    return Post(ScoreService::kRacersList, {{"table", "useZelvoran"}, {"limit", limit}}).body;
  }

  // The server writes a request's log line after its answer has gone out, so a test that has
  // just read an answer may have to wait a moment for the line (bounded).
  std::vector<std::string> LogLines(size_t atLeast = 0) {
    // With atLeast at 0 the first pass returns at once. When the lines do not come within about 2
    // seconds, whatever is there is returned, and the caller's own checks have to notice.
    for (int i = 0; i < 2000; ++i) {
      {
        // The inner block frees the lock before the sleep; held through it, the lock would keep
        // the server from adding the very line awaited.
        std::lock_guard lock(logMutex_);
        if (log_.size() >= atLeast) return log_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard lock(logMutex_);
    return log_;
  }

  ScoreService& service() { return *service_impl_; }
  ScoreStore& store() { return *store_; }
  ScoreService::Today Today() {
    // day_ counts days from the Unix epoch and is read at each call, so adding 1 to it moves a
    // running server to the next calendar day, across the end of a month too.
    return [this] { return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(day_.load()))); };
  }
  RateLimiter& limiter() { return *limiter_; }

  std::atomic<long long> day_{20000};
  std::atomic<double> clock_{0.0};
  int port_ = -1;

 private:
  // The order of these members matters: they are destroyed from the last to the first, so the
  // server goes before the limiter and service it was built on, and the store is closed before
  // dir_ removes its files.
  TempDir dir_;
  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<NewPlayerQuota> quota_;
  std::unique_ptr<ListCache> lists_;
  std::unique_ptr<ScoreService> service_impl_;
  std::unique_ptr<RateLimiter> limiter_;
  std::unique_ptr<ScoreHttpServer> server_;
  std::unique_ptr<httplib::Client> client_;
  std::thread thread_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace zv::score::testing
