// The zelvoran-score program itself: started from a settings file on a free loopback port,
// stopped by its process id.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "score_server_fixture.h"

namespace zv::score::testing {
namespace {

// One run of the program as a child process. The constructor returns right after fork, before the
// program can serve, so callers wait with WaitUntilItAnswers. exited_ records that the child was
// reaped; from then on its process id may belong to another process, and the destructor must leave
// it alone.
class ScoreProgram {
 public:
  ScoreProgram(const std::filesystem::path& config, const std::filesystem::path& log) : log_(log) {
    // The strings are made before fork, so the child allocates nothing before exec.
    const std::string binary = ZELVORAN_SCORE_BINARY, configText = config.string(), logText = log.string();
    pid_ = fork();
    if (pid_ != 0) return;
    const int out = open(logText.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(out, STDERR_FILENO);
    execl(binary.c_str(), binary.c_str(), "--config", configText.c_str(), static_cast<char*>(nullptr));
    // When the program cannot be run at all, Stop returns this 127.
    _exit(127);
  }
  ~ScoreProgram() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // As a crash or an out-of-memory kill would end it: at once, with no chance to finish.
  void Kill() {
    kill(pid_, SIGKILL);
    // Once this returns the process is gone and its listening socket with it, so a restart can
    // bind the same port.
    waitpid(pid_, nullptr, 0);
    exited_ = true;
  }

  // The exit status once it ended on its own or after SIGTERM; -1 when it had to be killed.
  int Stop(bool terminate) {
    // Without terminate no signal is sent: the caller expects the program to end by itself, and
    // only its exit is awaited.
    if (terminate) kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After about 10 seconds exited_ is still false, so the destructor does the killing.
    return -1;
  }

  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

// Comparing the body, not just getting an answer, keeps some other server on the port from passing
// as this one.
bool Answers(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(1, 0);
  auto r = c.Get(ScoreHttpServer::kHealthPath);
  return r && r->body == ScoreHttpServer::kHealthAnswer;
}

// Gives up after 500 tries with 10 ms between them, so a program that never answers costs at least
// 5 seconds.
bool WaitUntilItAnswers(int port) {
  bool up = false;
  for (int i = 0; i < 500 && !(up = Answers(port)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return up;
}

class ScoreProgramTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The settings file for the backend under test; empty after a skip.
  std::filesystem::path WriteConfig(int port, const std::string& more = "") {
    std::string storage = "database = \"" + (dir_.path() / "score.db").string() + "\"\n";
    if (GetParam() == Backend::kPostgres) {
      std::string why, error;
      PostgresCluster* cluster = PostgresCluster::Shared(&why);
      if (!cluster) {
        skip_ = why;
        return {};
      }
      const std::string connection = cluster->NewDatabase(&error);
      EXPECT_FALSE(connection.empty()) << error;
      storage = "store = \"postgresql\"\n[postgresql]\nconnection = \"" + connection + "\"\n";
    }
    const auto path = dir_.path() / ("score-" + std::to_string(port) + ".toml");
    // more comes after the storage lines, which for PostgreSQL end inside the [postgresql]
    // section, so it must open a section of its own, as "[rate_limit]" does.
    std::ofstream(path) << "[server]\nport = " << port << "\n" << storage << more;
    return path;
  }

  TempDir dir_;
  std::string skip_;
};

TEST_P(ScoreProgramTest, ServesFromItsSettingsRefusesABusyPortAndStopsOnSigterm) {
  const int port = FreeLoopbackPort();
  const auto config = WriteConfig(port);
  if (config.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << skip_;
  ScoreProgram first(config, dir_.path() / "first.log");
  ASSERT_TRUE(WaitUntilItAnswers(port)) << first.Log();

  httplib::Client c("127.0.0.1", port);
  const Player anna{"0a0a0a0a0a0a0a0a", "Anna", "Null", "VN"};
  auto done = c.Post("/PostScoreZV.php", FormEncode(UploadForm(anna, 77)), "application/x-www-form-urlencoded");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->body, "Done");

  // The same settings file means the same port, which the first program still holds.
  ScoreProgram second(config, dir_.path() / "second.log");
  EXPECT_EQ(second.Stop(false), 1);
  EXPECT_NE(second.Log().find("cannot listen on 127.0.0.1:" + std::to_string(port) + ": the port is already in use"),
            std::string::npos)
      << second.Log();
  EXPECT_EQ(second.Log().find("listening"), std::string::npos) << second.Log();

  // The first program must still answer, with its data intact, after the second one has failed
  // beside it.
  auto list = c.Post("/GetScoreZV.php", "table=useZelvoran&limit=30", "application/x-www-form-urlencoded");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->body, "Anna;Null;77");
  EXPECT_EQ(first.Stop(true), 0);
  EXPECT_NE(first.Log().find("stopped"), std::string::npos) << first.Log();
}

// Players upload rising scores as fast as the server answers, and the server is killed the
// moment enough of them were answered, while others are still on their way. Every upload that
// was answered "Done" must be there after the restart.
TEST_P(ScoreProgramTest, AKillRightAfterDoneLosesNothingThatWasAnsweredDone) {
  const int port = FreeLoopbackPort();
  // A player's thread ends at the first answer other than "Done", so the limits are set far above
  // what the test can send; a refusal would stop the uploads early.
  const auto config = WriteConfig(port, "[rate_limit]\nburst = 100000\nper_second = 100000\n");
  if (config.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << skip_;
  constexpr int kPlayers = 8;
  std::array<std::atomic<long long>, kPlayers> lastDone{};
  std::atomic<int> done{0};
  {
    ScoreProgram server(config, dir_.path() / "killed.log");
    ASSERT_TRUE(WaitUntilItAnswers(port)) << server.Log();
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
      players.emplace_back([&, p] {
        httplib::Client c("127.0.0.1", port);
        const Player player{"crash-player-" + std::to_string(p), "Racer " + std::to_string(p)};
        for (long long score = 1;; ++score) {
          auto r = c.Post("/PostScoreZV.php", FormEncode(UploadForm(player, score)), "application/x-www-form-urlencoded");
          // This is the only way out of the endless loop: the kill breaks the connection, the
          // request gets no answer, and the thread can be joined.
          if (!r || r->body != "Done") return;
          // Recorded only after the answer has arrived, so lastDone never runs ahead of what the
          // server confirmed.
          lastDone[p] = score;
          ++done;
        }
      });
    }
    while (done < 400) std::this_thread::yield();
    // The kill has to come before the joins, since the players keep uploading until the server is
    // gone.
    server.Kill();
    for (std::thread& t : players) t.join();
  }

  ScoreProgram restarted(config, dir_.path() / "restarted.log");
  ASSERT_TRUE(WaitUntilItAnswers(port)) << restarted.Log();
  httplib::Client c("127.0.0.1", port);
  auto list = c.Post("/GetScoreZV.php", "table=useZelvoran&limit=30", "application/x-www-form-urlencoded");
  ASSERT_TRUE(list);
  std::map<std::string, long long> best;
  // The name ends at the first semicolon and the score follows the last: "Racer 3;Null;57" gives
  // best["Racer 3"] = 57.
  for (const std::string& line : Lines(list->body)) best[line.substr(0, line.find(';'))] = std::stoll(line.substr(line.rfind(';') + 1));
  ASSERT_EQ(best.size(), size_t{kPlayers}) << list->body;
  for (int p = 0; p < kPlayers; ++p) {
    // Not equality: an upload may be stored while its answer is lost in the kill. With 57
    // confirmed, a stored 58 is correct and 56 is a loss.
    EXPECT_GE(best["Racer " + std::to_string(p)], lastDone[p].load()) << "player " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ScoreProgramTest, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace zv::score::testing
