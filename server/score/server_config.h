#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "score/daily_goals.h"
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
//   database = "score.db"          # SQLite file
//   daily_goals = "daily_goals.txt"
//   max_body_bytes = 4096
//   [rankings]
//   tables = ["useZelvoran"]
//   list_rows = 30
//   max_score = 1000000000
//   max_races_per_upload = 10000
//   [rate_limit]
//   burst = 40
//   per_second = 2.0
//   [daily_goals]
//   mission_kinds = 3
struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8600;
  std::string database = "score.db";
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
