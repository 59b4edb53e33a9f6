#include "score/sqlite_score_store.h"

#include <sqlite3.h>

namespace zv::score {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  game TEXT NOT NULL,
  player_key TEXT NOT NULL,
  name TEXT NOT NULL,
  avatar TEXT NOT NULL,
  country TEXT NOT NULL,
  best INTEGER NOT NULL,
  best_seq INTEGER NOT NULL,
  wins INTEGER NOT NULL,
  losses INTEGER NOT NULL,
  breaks INTEGER NOT NULL,
  wins_seq INTEGER NOT NULL,
  PRIMARY KEY(game, player_key)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS players_by_best ON players(game, best DESC, best_seq);
CREATE INDEX IF NOT EXISTS players_by_country ON players(game, country, best DESC, best_seq);
CREATE INDEX IF NOT EXISTS players_by_wins ON players(game, wins DESC, losses, breaks, wins_seq);
CREATE TABLE IF NOT EXISTS sequence(game TEXT PRIMARY KEY, next INTEGER NOT NULL);
PRAGMA user_version = 1;
)sql";

// One counter per game orders "who got there first" without trusting clocks.
constexpr const char* kNextSeq =
    "INSERT INTO sequence(game, next) VALUES(?1, 1) "
    "ON CONFLICT(game) DO UPDATE SET next = next + 1 RETURNING next";

// Values on the right of SET are the row's old ones, so the order of the assignments does not
// matter: best_seq moves only when the best score rises, wins_seq only when races were won.
constexpr const char* kUpsert =
    "INSERT INTO players(game, player_key, name, avatar, country, best, best_seq, wins, losses, breaks, wins_seq) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?7) "
    "ON CONFLICT(game, player_key) DO UPDATE SET "
    "name = excluded.name, avatar = excluded.avatar, country = excluded.country, "
    "best_seq = CASE WHEN excluded.best > best THEN excluded.best_seq ELSE best_seq END, "
    "best = MAX(best, excluded.best), "
    "wins_seq = CASE WHEN excluded.wins > 0 THEN excluded.wins_seq ELSE wins_seq END, "
    "wins = wins + excluded.wins, losses = losses + excluded.losses, breaks = breaks + excluded.breaks";

constexpr const char* kTopAll =
    "SELECT name, avatar, best FROM players WHERE game = ?1 ORDER BY best DESC, best_seq ASC LIMIT ?2";
constexpr const char* kTopCountry =
    "SELECT name, avatar, best FROM players WHERE game = ?1 AND country = ?2 "
    "ORDER BY best DESC, best_seq ASC LIMIT ?3";
constexpr const char* kTopRacers =
    "SELECT name, avatar, wins FROM players WHERE game = ?1 AND wins + losses + breaks > 0 "
    "ORDER BY wins DESC, losses ASC, breaks ASC, wins_seq ASC LIMIT ?2";

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a statement that returns no rows and leaves it reset for the next call.
bool Step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::Open(const std::string& path, std::string* error) {
  std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore());
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
    if (error) *error = path + ": cannot open the score database: " + sqlite3_errmsg(store->db_);
    return nullptr;
  }
  sqlite3_busy_timeout(store->db_, 5000);
  // Fixed setup text with no outside input; everything per request goes through Prepare().
  char* message = nullptr;
  const std::string setup = std::string(path == ":memory:" ? "" : "PRAGMA journal_mode = WAL;") +
                            "PRAGMA synchronous = NORMAL;" + kSchema;
  if (sqlite3_exec(store->db_, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    if (error) *error = path + ": cannot set up the score database: " + (message ? message : "unknown error");
    sqlite3_free(message);
    return nullptr;
  }
  if (!store->Prepare(error)) return nullptr;
  return store;
}

bool SqliteScoreStore::Prepare(std::string* error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"},         {&rollback_, "ROLLBACK"},
      {&nextSeq_, kNextSeq},        {&upsert_, kUpsert},          {&topAll_, kTopAll},
      {&topCountry_, kTopCountry},  {&topRacers_, kTopRacers},
  };
  for (const auto& [stmt, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      if (error) *error = std::string("cannot prepare a score query: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

SqliteScoreStore::~SqliteScoreStore() {
  for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, nextSeq_, upsert_, topAll_, topCountry_,
                             topRacers_})
    sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

bool SqliteScoreStore::Save(const ScoreUpload& upload) {
  std::lock_guard lock(mutex_);
  if (!Step(begin_)) return false;

  BindText(nextSeq_, 1, upload.game);
  const bool gotSeq = sqlite3_step(nextSeq_) == SQLITE_ROW;
  const int64_t seq = gotSeq ? sqlite3_column_int64(nextSeq_, 0) : 0;
  // RETURNING rows must be stepped to the end before the change is complete.
  const bool seqDone = gotSeq && sqlite3_step(nextSeq_) == SQLITE_DONE;
  sqlite3_reset(nextSeq_);
  sqlite3_clear_bindings(nextSeq_);

  bool ok = seqDone;
  if (ok) {
    BindText(upsert_, 1, upload.game);
    BindText(upsert_, 2, upload.playerKey);
    BindText(upsert_, 3, upload.name);
    BindText(upsert_, 4, upload.avatar);
    BindText(upsert_, 5, upload.country);
    sqlite3_bind_int64(upsert_, 6, upload.score);
    sqlite3_bind_int64(upsert_, 7, seq);
    sqlite3_bind_int64(upsert_, 8, upload.win);
    sqlite3_bind_int64(upsert_, 9, upload.lose);
    sqlite3_bind_int64(upsert_, 10, upload.fail);
    ok = Step(upsert_);
  }
  if (ok && Step(commit_)) return true;
  Step(rollback_);
  return false;
}

std::optional<std::vector<RankedRow>> SqliteScoreStore::ReadRows(sqlite3_stmt* stmt) {
  std::vector<RankedRow> rows;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    RankedRow row;
    row.name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    row.avatar = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    row.value = sqlite3_column_int64(stmt, 2);
    rows.push_back(std::move(row));
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) return std::nullopt;
  return rows;
}

std::optional<std::vector<RankedRow>> SqliteScoreStore::TopScores(const std::string& game,
                                                                  const std::optional<std::string>& country,
                                                                  int limit) {
  std::lock_guard lock(mutex_);
  if (!country) {
    BindText(topAll_, 1, game);
    sqlite3_bind_int(topAll_, 2, limit);
    return ReadRows(topAll_);
  }
  BindText(topCountry_, 1, game);
  BindText(topCountry_, 2, *country);
  sqlite3_bind_int(topCountry_, 3, limit);
  return ReadRows(topCountry_);
}

std::optional<std::vector<RankedRow>> SqliteScoreStore::TopRacers(const std::string& game, int limit) {
  std::lock_guard lock(mutex_);
  BindText(topRacers_, 1, game);
  sqlite3_bind_int(topRacers_, 2, limit);
  return ReadRows(topRacers_);
}

}  // namespace zv::score
