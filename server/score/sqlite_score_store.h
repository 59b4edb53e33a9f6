#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "score/score_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zv::score {

// The rankings in one SQLite file (or ":memory:"). One connection behind a mutex: the
// requests are tiny, and a single writer keeps the "reached first" order exact. Every query is
// a statement prepared once at open and bound per call.
class SqliteScoreStore final : public ScoreStore {
 public:
  // nullptr and a message naming the file when it cannot be opened or set up.
  static std::unique_ptr<SqliteScoreStore> Open(const std::string& path, std::string* error);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  bool Save(const ScoreUpload& upload) override;
  std::optional<std::vector<RankedRow>> TopScores(const std::string& game, const std::optional<std::string>& country,
                                                  int limit) override;
  std::optional<std::vector<RankedRow>> TopRacers(const std::string& game, int limit) override;

 private:
  SqliteScoreStore() = default;
  bool Prepare(std::string* error);
  std::optional<std::vector<RankedRow>> ReadRows(sqlite3_stmt* stmt);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* nextSeq_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* topAll_ = nullptr;
  sqlite3_stmt* topCountry_ = nullptr;
  sqlite3_stmt* topRacers_ = nullptr;
};

}  // namespace zv::score
