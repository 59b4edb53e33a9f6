/*
 * Finds the server programs, runs initdb and postgres as child processes, and makes databases on
 * the server that results. Shared calls Start once per process; Start goes from FindBinaries
 * through Spawn to a polling loop, and each failure on the way leaves its reason as text. Start
 * fills in port_, from which ConnectionText is built, so NewDatabase needs a started cluster. Both
 * programs append to one log in the temporary directory, and Tail quotes its end in the reasons.
 */
#include "postgres_cluster.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace zv::score::testing {
namespace {

namespace fs = std::filesystem;

// The directory with initdb and postgres: $ZELVORAN_PG_BINDIR, else Debian's newest version.
std::string FindBinaries() {
  std::vector<fs::path> candidates;
  if (const char* env = std::getenv("ZELVORAN_PG_BINDIR")) candidates.emplace_back(env);
  std::error_code ec;
  std::vector<fs::path> versions;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) versions.push_back(entry.path() / "bin");
  // Sorting through reverse iterators puts the greatest path first, so with 15 and 16 installed 16
  // is tried first. The environment's directory is already in candidates and stays ahead of both.
  std::sort(versions.rbegin(), versions.rend());
  candidates.insert(candidates.end(), versions.begin(), versions.end());
  for (const fs::path& dir : candidates) {
    if (access((dir / "initdb").c_str(), X_OK) == 0 && access((dir / "postgres").c_str(), X_OK) == 0) return dir;
  }
  return {};
}

// PostgreSQL refuses to run as root; the tests may. Then it runs as the "postgres" user the
// package creates, in a directory handed to that user.
const passwd* RunAs() { return geteuid() == 0 ? getpwnam("postgres") : nullptr; }

// Starts a program with its output going to log; its process id, or -1. Everything the child
// needs is made before fork: the test program has threads, so the child may only make plain
// system calls until exec.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
  const passwd* user = RunAs();
  // The 0 is only a filler: the child changes its identity only when user is set.
  const uid_t uid = user ? user->pw_uid : 0;
  const gid_t gid = user ? user->pw_gid : 0;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  // The parent leaves here with the process id, or with -1 when fork failed; everything below runs
  // in the child.
  if (pid != 0) return pid;
  // The group has to change first: once setuid has given up root, setgid would be refused.
  if (user && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
  // Opened after the change of user, so the log belongs to the user the program runs as. O_APPEND
  // keeps initdb's output when the server later writes to the same file.
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (out >= 0) {
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
  }
  execv(argv[0], argv.data());
  // Reached only when execv failed. _exit skips the exit handlers and the unflushed output that
  // the child copied from the test program.
  _exit(127);
}

// A file that cannot be read gives an empty string; a log of 2000 bytes gives its bytes from 500
// on.
std::string Tail(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  const std::string all = s.str();
  return all.size() > 1500 ? all.substr(all.size() - 1500) : all;
}

}  // namespace

// Binding to port 0 lets the system choose, and getsockname reads the choice back; 0 means
// failure. Once the socket is closed another process may take the port, so a caller must be ready
// for a failed bind.
int FreeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  close(s);
  return port;
}

// The static's initializer runs once, even with several threads calling. A failure is kept as
// well: later calls return nullptr with the same reason and do not try again.
PostgresCluster* PostgresCluster::Shared(std::string* why) {
  static std::string reason;
  static std::unique_ptr<PostgresCluster> cluster = [] {
    std::unique_ptr<PostgresCluster> c(new PostgresCluster());
    if (!c->Start(&reason)) c.reset();
    return c;
  }();
  if (!cluster && why) *why = reason;
  return cluster.get();
}

bool PostgresCluster::Start(std::string* why) {
  bin_ = FindBinaries();
  if (bin_.empty()) {
    *why = "PostgreSQL's initdb and postgres are not installed (scripts/install-deps.sh installs them)";
    return false;
  }
  if (geteuid() == 0 && !RunAs()) {
    *why = "running as root, and there is no \"postgres\" user to run PostgreSQL as";
    return false;
  }
  char dirTemplate[] = "/tmp/zv-pg-XXXXXX";
  if (!mkdtemp(dirTemplate)) {
    *why = "cannot make a temporary directory";
    return false;
  }
  // Set as soon as the directory exists, so the destructor removes it whichever later step fails.
  dir_ = dirTemplate;
  if (const passwd* user = RunAs(); user && chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
    *why = "cannot hand " + dir_ + " to the postgres user";
    return false;
  }
  const std::string data = dir_ + "/data", log = dir_ + "/log";
  const pid_t init = Spawn({bin_ + "/initdb", "-D", data, "-U", "zelvoran", "--auth=trust", "-E", "UTF8",
                            "--no-locale", "--no-sync"},
                           log);
  int status = 0;
  // The order of the tests matters: waitpid with -1 would wait for any child, and status means
  // something only after waitpid has returned this one.
  if (init < 0 || waitpid(init, &status, 0) != init || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *why = "initdb failed:\n" + Tail(log);
    return false;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {  // a port taken between the check and the start
    port_ = FreeLoopbackPort();
    pid_ = Spawn({bin_ + "/postgres", "-D", data, "-p", std::to_string(port_), "-k", dir_, "-c",
                  "listen_addresses=127.0.0.1", "-c", "fsync=off"},
                 log);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      if (PQping(ConnectionText("postgres").c_str()) == PQPING_OK) return true;
      // A server that has already ended, for example because its port was taken, starts the next
      // attempt at once instead of using up the 30 seconds.
      if (waitpid(pid_, &status, WNOHANG) == pid_) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  *why = "the PostgreSQL server did not start:\n" + Tail(log);
  return false;
}

PostgresCluster::~PostgresCluster() {
  if (pid_ > 0) {
    kill(pid_, SIGINT);  // fast shutdown: ends the sessions and stops
    int status = 0;
    for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Signal 0 delivers nothing and only asks whether the process exists. One that outlasted the 5
    // seconds above (500 waits of 10 ms) is killed and reaped.
    if (kill(pid_, 0) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  std::error_code ec;
  if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::string PostgresCluster::ConnectionText(const std::string& database) const {
  return "host=127.0.0.1 port=" + std::to_string(port_) + " user=zelvoran dbname=" + database;
}

std::string PostgresCluster::NewDatabase(std::string* error) {
  const std::string name = "scores_" + std::to_string(++databases_);
  PGconn* conn = PQconnectdb(ConnectionText("postgres").c_str());
  PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());  // a name made here, no outside text
  // PQexec gives a null result when the connection failed, and PQresultStatus reports null as a
  // fatal error, so this one check covers both failures. The message is copied before PQfinish
  // frees it.
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  if (!ok && error) *error = PQerrorMessage(conn);
  PQclear(r);
  PQfinish(conn);
  return ok ? ConnectionText(name) : std::string();
}

}  // namespace zv::score::testing
