#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "score/daily_goals.h"
#include "score/new_player_quota.h"
#include "score/postgres_score_store.h"
#include "score/rate_limiter.h"
#include "score/score_http_server.h"
#include "score/score_service.h"

namespace zv::score {

// Everything the server can be told, with its defaults. A TOML file may set any of it; the
// command line then overrides host, port, database and goals file. Unknown keys are errors so
// a misspelt limit does not silently keep its default.
//
//   [server]
//   host = "127.0.0.1"
//   port = 8600
//   store = "sqlite"               # or "postgresql"
//   database = "score.db"          # SQLite file
//   daily_goals = "daily_goals.txt"
//   max_body_bytes = 4096
//   request_seconds = 10           # the whole request, from its first byte
//   idle_seconds = 5               # a kept-alive connection between requests
//   keep_alive_requests = 1000
//   event_threads = 0              # 0: one per core
//   trust_forwarded_for = false    # true only behind a proxy that appends X-Forwarded-For
//   [postgresql]
//   connection = "host=/run/postgresql dbname=zelvoran"
//   list_replica = ""              # a replica's connection text for the lists
//   connections = 8
//   [rankings]
//   tables = ["useZelvoran"]
//   list_rows = 30
//   max_score = 10000000           # the most one upload may claim
//   max_races_per_upload = 10000
//   new_players_per_hour = 10      # per address; 0: no limit
//   list_cache_seconds = 1.0       # how late another server's uploads may show; 0: no cache
//   [rate_limit]
//   burst = 40
//   per_second = 2.0
//   [daily_goals]
//   mission_kinds = 3
struct ServerConfig {
  static constexpr const char* kSqlite = "sqlite";
  static constexpr const char* kPostgres = "postgresql";

  std::string host = "127.0.0.1";
  int port = 8600;
  std::string store = kSqlite;
  std::string database = "score.db";
  PostgresScoreStore::Settings postgres;
  NewPlayerQuota::Settings newPlayers;
  double listCacheSeconds = 1.0;
  std::string dailyGoals;  // empty: the set shipped with the server
  ScoreHttpServer::Settings http;
  ScoreService::Settings service;
  RateLimiter::Settings rateLimit;
  DailyGoals::Settings goals;

  struct LoadResult;
  static LoadResult Parse(std::string_view text, const std::string& sourceName);
  static LoadResult LoadFile(const std::filesystem::path& path);
  static std::string DefaultDailyGoalsFile();
};

struct ServerConfig::LoadResult {
  ServerConfig config;
  std::string error;
  bool ok() const { return error.empty(); }
};

}  // namespace zv::score
