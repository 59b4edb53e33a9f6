// zelvoran-score: the game's score server. Serves the ranking uploads and lists and the daily
// mission and challenge records over plain HTTP on loopback by default.
#include <CLI/CLI.hpp>
#include <httplib.h>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <thread>

#include "score/daily_goals.h"
#include "score/log_writer.h"
#include "score/new_player_quota.h"
#include "score/rate_limiter.h"
#include "score/score_http_server.h"
#include "score/score_service.h"
#include "score/server_config.h"
#include "score/postgres_score_store.h"
#include "score/sqlite_score_store.h"

namespace {

zv::score::LogWriter* gLog = nullptr;

void Log(const std::string& line) { gLog->Write(line); }

// The server's local calendar day: the game's own "new day" is local too.
std::chrono::year_month_day LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Exit code 0 when a score server answers its health check at host:port.
int Ping(const std::string& host, int port) {
  httplib::Client client(host, port);
  client.set_connection_timeout(1, 0);
  client.set_read_timeout(2, 0);
  auto res = client.Get(zv::score::ScoreHttpServer::kHealthPath);
  return res && res->status == 200 && res->body == zv::score::ScoreHttpServer::kHealthAnswer ? 0 : 1;
}

// The configured storage; nullptr after logging why it cannot be used.
std::unique_ptr<zv::score::ScoreStore> OpenStore(const zv::score::ServerConfig& config) {
  using namespace zv::score;
  std::string error;
  std::unique_ptr<ScoreStore> store;
  if (config.store == ServerConfig::kPostgres) {
    store = PostgresScoreStore::Open(config.postgres, &error);
  } else {
    store = SqliteScoreStore::Open(config.database, &error);
  }
  if (!store) Log(error);
  return store;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zv::score;
  // Signals are taken by one thread with sigwait, which may safely stop the server. They are
  // blocked before any thread starts (the log's, the stores'), as threads inherit the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  LogWriter logWriter(stderr);
  gLog = &logWriter;
  CLI::App app{"zelvoran-score: the Zelvoran score server"};
  std::string configFile, host, database, goalsFile;
  int port = 0;
  bool ping = false;
  app.add_option("--config", configFile, "TOML settings file");
  app.add_option("--host", host, "Address to listen on (default 127.0.0.1)");
  app.add_option("--port", port, "Port to listen on (default 8600)")->check(CLI::Range(1, 65535));
  app.add_option("--db", database, "SQLite database file (default score.db)");
  app.add_option("--missions", goalsFile, "Daily mission and challenge records");
  app.add_flag("--ping", ping, "Only check whether a score server answers at host:port");
  CLI11_PARSE(app, argc, argv);

  ServerConfig config;
  if (!configFile.empty()) {
    auto loaded = ServerConfig::LoadFile(configFile);
    if (!loaded.ok()) {
      Log(loaded.error);
      return 2;
    }
    config = loaded.config;
  }
  if (!host.empty()) config.host = host;
  if (port != 0) config.port = port;
  if (!database.empty()) config.database = database;
  if (!goalsFile.empty()) config.dailyGoals = goalsFile;
  if (config.dailyGoals.empty()) config.dailyGoals = ServerConfig::DefaultDailyGoalsFile();

  if (ping) return Ping(config.host, config.port);

  auto goals = DailyGoals::LoadFile(config.dailyGoals, config.goals);
  if (!goals.ok()) {
    Log(goals.error);
    return 2;
  }
  auto store = OpenStore(config);
  if (!store) return 2;

  NewPlayerQuota newPlayers(config.newPlayers, SteadySeconds);
  ListCache lists(config.listCacheSeconds, SteadySeconds);
  ScoreService service(*store, goals.goals, config.service, LocalToday, newPlayers, lists);
  RateLimiter limiter(config.rateLimit, SteadySeconds);
  ScoreHttpServer server(service, limiter, config.http, Log);
  std::string error;
  if (server.Bind(config.host, config.port, &error) < 0) {
    Log(error);
    return 1;
  }
  // The PostgreSQL connection text may hold a password, so it is never logged.
  const std::string storage =
      config.store == ServerConfig::kPostgres ? std::string("PostgreSQL") : "SQLite " + config.database;
  Log("listening on http://" + config.host + ":" + std::to_string(config.port) + ", storage " + storage +
      ", " + std::to_string(goals.goals.missions().size()) + " missions and " +
      std::to_string(goals.goals.challenges().size()) + " challenges from " + config.dailyGoals);

  std::thread waiter([&server, signals] {
    int received = 0;
    sigwait(&signals, &received);
    Log(std::string("stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Stop();
  });
  const bool served = server.Run();
  if (!served) {
    Log("the server stopped unexpectedly");
    pthread_kill(waiter.native_handle(), SIGTERM);  // lets the waiter finish
  }
  waiter.join();
  Log("stopped");
  return served ? 0 : 1;
}
