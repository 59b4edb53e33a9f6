#include "score/sqlite_score_store.h"

#include <sqlite3.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace zv::score {
namespace {

// Version 2 makes the list indexes cover name and avatar, so a list is read from its index
// alone, and keeps only players who raced in the racers' index.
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
DROP INDEX IF EXISTS players_by_best;
DROP INDEX IF EXISTS players_by_country;
DROP INDEX IF EXISTS players_by_wins;
CREATE INDEX IF NOT EXISTS players_best_list ON players(game, best DESC, best_seq, name, avatar);
CREATE INDEX IF NOT EXISTS players_country_list ON players(game, country, best DESC, best_seq, name, avatar);
CREATE INDEX IF NOT EXISTS players_racer_list ON players(game, wins DESC, losses, breaks, wins_seq, name, avatar)
  WHERE wins + losses + breaks > 0;
CREATE TABLE IF NOT EXISTS sequence(game TEXT PRIMARY KEY, next INTEGER NOT NULL);
PRAGMA user_version = 2;
)sql";

// One counter per game orders "who got there first" without trusting clocks. A group of
// uploads takes ?2 numbers at once; the last one is returned.
constexpr const char* kTakeSeqs =
    "INSERT INTO sequence(game, next) VALUES(?1, ?2) "
    "ON CONFLICT(game) DO UPDATE SET next = next + excluded.next RETURNING next";

// A player's races and score are written by two statements, so that an upload touches only
// the indexes whose order it changes: races move the racers' index, a new best the score
// indexes. The races go first and only change an existing row; a new player's races come in
// with the row itself. Values on the right of SET are the row's old ones, so the order of the
// assignments does not matter: wins_seq moves only when races were won, best_seq only when
// the best score rises.
constexpr const char* kAddRaces =
    "UPDATE players SET wins = wins + ?3, losses = losses + ?4, breaks = breaks + ?5, "
    "wins_seq = CASE WHEN ?3 > 0 THEN ?6 ELSE wins_seq END WHERE game = ?1 AND player_key = ?2";

// An upload whose score, name, avatar and country change nothing (the game sends the same
// best from several places) writes nothing here.
constexpr const char* kUpsert =
    "INSERT INTO players(game, player_key, name, avatar, country, best, best_seq, wins, losses, breaks, wins_seq) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?7) "
    "ON CONFLICT(game, player_key) DO UPDATE SET "
    "name = excluded.name, avatar = excluded.avatar, country = excluded.country, "
    "best_seq = CASE WHEN excluded.best > best THEN excluded.best_seq ELSE best_seq END, "
    "best = MAX(best, excluded.best) "
    "WHERE excluded.best > best OR excluded.name <> name OR excluded.avatar <> avatar OR excluded.country <> country";

constexpr const char* kHasPlayer = "SELECT 1 FROM players WHERE game = ?1 AND player_key = ?2";
constexpr const char* kTopAll =
    "SELECT name, avatar, best FROM players WHERE game = ?1 ORDER BY best DESC, best_seq ASC LIMIT ?2";
constexpr const char* kTopCountry =
    "SELECT name, avatar, best FROM players WHERE game = ?1 AND country = ?2 "
    "ORDER BY best DESC, best_seq ASC LIMIT ?3";
constexpr const char* kTopRacers =
    "SELECT name, avatar, wins FROM players WHERE game = ?1 AND wins + losses + breaks > 0 "
    "ORDER BY wins DESC, losses ASC, breaks ASC, wins_seq ASC LIMIT ?2";

constexpr size_t kMaxGroup = 1000;  // uploads in one transaction at most
constexpr auto kCheckpointEvery = std::chrono::milliseconds(20);
// Under a steady stream of uploads the checkpointer never catches up with the writer, and the
// log starts over only once it has. So past this length the writer copies back the little
// the checkpointer has left, between two groups, and its next commit starts the log afresh.
// That copy ends with a sync of the database file, which holds up the uploads for tens of
// milliseconds, so the log may grow to 64 MiB first (about a second of uploads at full rate).
constexpr int kMaxWalPages = 65536;

void BindOne(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void BindOne(sqlite3_stmt* stmt, int index, int64_t value) { sqlite3_bind_int64(stmt, index, value); }

// Binds the values to ?1, ?2, ... in order.
template <class... Values>
void Bind(sqlite3_stmt* stmt, const Values&... values) {
  int index = 0;
  (BindOne(stmt, ++index, values), ...);
}

// Leaves a statement ready for its next call.
void Reset(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

// Runs a statement that returns no rows.
bool Step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  Reset(stmt);
  return rc == SQLITE_DONE;
}

int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 4;
}

}  // namespace

struct SqliteScoreStore::Connection {
  ~Connection() {
    for (sqlite3_stmt* stmt : {begin, commit, rollback, takeSeqs, addRaces, upsert, hasPlayer, topAll, topCountry, topRacers})
      sqlite3_finalize(stmt);
    sqlite3_close(db);
  }

  // nullptr and a message naming the file when it cannot be opened or set up.
  static std::unique_ptr<Connection> Open(const std::string& path, bool setUp, std::string* error) {
    auto c = std::make_unique<Connection>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &c->db, flags, nullptr) != SQLITE_OK) {
      if (error) *error = path + ": cannot open the score database: " + sqlite3_errmsg(c->db);
      return nullptr;
    }
    sqlite3_busy_timeout(c->db, 5000);
    // Fixed setup text with no outside input; everything per request goes through Prepare().
    // NORMAL: a commit does not wait for the disk; the syncer puts the log on disk before the
    // uploads it holds are answered, and a checkpoint still syncs the log before copying it
    // and the database after. The writer does not copy the log back into the database itself
    // (the checkpointer does, beside it), and everyone reads the file through a memory map.
    // The page cache stays small: the end of every write transaction walks all of it, which
    // with 64 MB took a third of the writer's time.
    std::string setup = "PRAGMA synchronous = NORMAL; PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -16384;";
    if (setUp) setup += "PRAGMA wal_autocheckpoint = 0; PRAGMA journal_size_limit = 83886080;";
    // Small pages for a new file: an upload changes a few rows spread over the table and its
    // indexes, and every commit writes each page it touched in full.
    if (setUp) setup = std::string(path == ":memory:" ? "" : "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL;") + setup + kSchema;
    char* message = nullptr;
    if (sqlite3_exec(c->db, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      if (error) *error = path + ": cannot set up the score database: " + (message ? message : "unknown error");
      sqlite3_free(message);
      return nullptr;
    }
    if (!c->Prepare(error)) return nullptr;
    return c;
  }

  bool Prepare(std::string* error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin, "BEGIN IMMEDIATE"}, {&commit, "COMMIT"},       {&rollback, "ROLLBACK"},
        {&takeSeqs, kTakeSeqs},     {&addRaces, kAddRaces},     {&upsert, kUpsert},
        {&hasPlayer, kHasPlayer},   {&topAll, kTopAll},         {&topCountry, kTopCountry},
        {&topRacers, kTopRacers},
    };
    for (const auto& [stmt, sql] : statements) {
      if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
        if (error) *error = std::string("cannot prepare a score query: ") + sqlite3_errmsg(db);
        return false;
      }
    }
    return true;
  }

  // The first of count new sequence numbers of the game, inside the open transaction.
  std::optional<int64_t> TakeSeqs(const std::string& game, int64_t count) {
    Bind(takeSeqs, game, count);
    const bool got = sqlite3_step(takeSeqs) == SQLITE_ROW;
    const int64_t last = got ? sqlite3_column_int64(takeSeqs, 0) : 0;
    // RETURNING rows must be stepped to the end before the change is complete.
    const bool done = got && sqlite3_step(takeSeqs) == SQLITE_DONE;
    Reset(takeSeqs);
    if (!done) return std::nullopt;
    return last - count + 1;
  }

  // One upload inside the open transaction, reaching its score at seq.
  bool Store(const ScoreUpload& upload, int64_t seq) {
    if (upload.win + upload.lose + upload.fail > 0) {
      Bind(addRaces, upload.game, upload.playerKey, upload.win, upload.lose, upload.fail, seq);
      if (!Step(addRaces)) return false;
    }
    Bind(upsert, upload.game, upload.playerKey, upload.name, upload.avatar, upload.country, upload.score, seq,
         upload.win, upload.lose, upload.fail);
    return Step(upsert);
  }

  std::optional<bool> HasPlayer(const std::string& game, const std::string& playerKey) {
    Bind(hasPlayer, game, playerKey);
    const int rc = sqlite3_step(hasPlayer);
    Reset(hasPlayer);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return std::nullopt;
    return rc == SQLITE_ROW;
  }

  std::optional<std::vector<RankedRow>> ReadRows(sqlite3_stmt* stmt) {
    std::vector<RankedRow> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      RankedRow row;
      row.name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      row.avatar = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      row.value = sqlite3_column_int64(stmt, 2);
      rows.push_back(std::move(row));
    }
    Reset(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* takeSeqs = nullptr;
  sqlite3_stmt* addRaces = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* hasPlayer = nullptr;
  sqlite3_stmt* topAll = nullptr;
  sqlite3_stmt* topCountry = nullptr;
  sqlite3_stmt* topRacers = nullptr;
};

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::Open(const std::string& path, std::string* error, int readers) {
  std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore());
  auto writer = Connection::Open(path, true, error);
  if (!writer) return nullptr;
  store->writer_.Add(std::move(writer));
  if (path != ":memory:") {
    for (int i = 0, n = readers > 0 ? readers : Cores(); i < n; ++i) {
      auto reader = Connection::Open(path, false, error);
      if (!reader) return nullptr;
      store->readers_.Add(std::move(reader));
    }
    store->checkpointer_ = Connection::Open(path, false, error);
    if (!store->checkpointer_) return nullptr;
    store->checkpoints_ = std::thread([s = store.get()] { s->CheckpointLoop(); });
  }
  sqlite3_wal_hook(
      store->writer_.at(0).db,
      [](void* pages, sqlite3*, const char*, int n) {
        *static_cast<int*>(pages) = n;
        return SQLITE_OK;
      },
      &store->walPages_);
  if (!store->syncer_.Open(path == ":memory:" ? std::string() : path + "-wal", error)) return nullptr;
  store->committer_ = std::thread([s = store.get()] {
    for (auto group = s->queue_.Take(kMaxGroup); !group.empty(); group = s->queue_.Take(kMaxGroup))
      s->CommitGroup(std::move(group));
  });
  return store;
}

SqliteScoreStore::~SqliteScoreStore() {
  queue_.Close();
  if (committer_.joinable()) committer_.join();
  {
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_one();
  if (checkpoints_.joinable()) checkpoints_.join();
}

// PASSIVE never waits for readers or the writer: it copies what it can now and the rest next
// time.
void SqliteScoreStore::CheckpointLoop() {
  std::unique_lock lock(checkpointMutex_);
  while (!checkpointWake_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
    lock.unlock();
    sqlite3_wal_checkpoint_v2(checkpointer_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

ConnectionPool<SqliteScoreStore::Connection>::Lease SqliteScoreStore::Reader() {
  return readers_.empty() ? writer_.Acquire() : readers_.Acquire();
}

void SqliteScoreStore::Save(ScoreUpload upload, AdmitNew admitNew, Saved done) {
  queue_.Push({std::move(upload), std::move(admitNew), std::move(done)});
}

// All the group's stored uploads or none of them: a failure is reported to every upload that
// was to be stored. The group is answered by the syncer, once its commit is on disk.
void SqliteScoreStore::CommitGroup(std::vector<UploadQueue::Item> group) {
  std::vector<SaveResult> results(group.size(), SaveResult::kStored);
  bool ok;
  {
    auto c = writer_.Acquire();
    ok = Step(c->begin);
    // The numbers are taken for the whole group first, in its order; a refused upload leaves
    // a gap, which orders nothing.
    std::map<std::string, int64_t> nextSeq;
    for (const UploadQueue::Item& item : group) ++nextSeq[item.upload.game];
    for (auto& [game, count] : nextSeq) {
      const std::optional<int64_t> first = ok ? c->TakeSeqs(game, count) : std::nullopt;
      ok = first.has_value();
      count = first.value_or(0);
    }
    for (size_t i = 0; ok && i < group.size(); ++i) {
      const UploadQueue::Item& item = group[i];
      const int64_t seq = nextSeq[item.upload.game]++;
      if (item.admitNew) {
        const std::optional<bool> known = c->HasPlayer(item.upload.game, item.upload.playerKey);
        if (!known) {
          ok = false;
          break;
        }
        if (!*known && !item.admitNew()) {
          results[i] = SaveResult::kRefused;
          continue;
        }
      }
      ok = c->Store(item.upload, seq);
    }
    if (ok) ok = Step(c->commit);
    if (!ok) Step(c->rollback);
  }
  syncer_.Hand([group = std::move(group), results = std::move(results), ok](bool durable) {
    for (size_t i = 0; i < group.size(); ++i) {
      const bool refused = results[i] == SaveResult::kRefused;
      group[i].done(refused || (ok && durable) ? results[i] : SaveResult::kFailed);
    }
  });
  if (walPages_ > kMaxWalPages) {
    auto c = writer_.Acquire();
    sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    walPages_ = 0;
  }
}

std::optional<std::vector<RankedRow>> SqliteScoreStore::TopScores(const std::string& game,
                                                                  const std::optional<std::string>& country,
                                                                  int limit) {
  auto c = Reader();
  if (!country) {
    Bind(c->topAll, game, int64_t{limit});
    return c->ReadRows(c->topAll);
  }
  Bind(c->topCountry, game, *country, int64_t{limit});
  return c->ReadRows(c->topCountry);
}

std::optional<std::vector<RankedRow>> SqliteScoreStore::TopRacers(const std::string& game, int limit) {
  auto c = Reader();
  Bind(c->topRacers, game, int64_t{limit});
  return c->ReadRows(c->topRacers);
}

}  // namespace zv::score
