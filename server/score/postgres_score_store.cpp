/*
 * Keeps the rankings in PostgreSQL through libpq. An upload is queued, taken by one of the writer
 * threads, put to its new-player callback if the player has no row yet, and merged into the table
 * by one upsert; the outcome goes back through the upload's own callback on that thread. Lists are
 * read on the caller's thread, from the replica pool when there is one and from the primary
 * otherwise. Prepared statements live in a connection's session, so a reconnect has to prepare
 * them again before anything can run by name.
 */
#include "score/postgres_score_store.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace zv::score {
namespace {

// Set up under a lock so that several servers starting at once on an empty database do not
// trip over each other's CREATE statements. The list indexes cover name and avatar.
constexpr const char* kSchema = R"sql(
BEGIN;
SELECT pg_advisory_xact_lock(7405501);
CREATE TABLE IF NOT EXISTS players(
  game text NOT NULL,
  player_key text NOT NULL,
  name text NOT NULL,
  avatar text NOT NULL,
  country text NOT NULL,
  best bigint NOT NULL,
  best_seq bigint NOT NULL,
  wins bigint NOT NULL,
  losses bigint NOT NULL,
  breaks bigint NOT NULL,
  wins_seq bigint NOT NULL,
  PRIMARY KEY(game, player_key)
);
CREATE SEQUENCE IF NOT EXISTS players_seq;
CREATE INDEX IF NOT EXISTS players_best_list ON players(game, best DESC, best_seq) INCLUDE (name, avatar);
CREATE INDEX IF NOT EXISTS players_country_list ON players(game, country, best DESC, best_seq) INCLUDE (name, avatar);
CREATE INDEX IF NOT EXISTS players_racer_list ON players(game, wins DESC, losses, breaks, wins_seq)
  INCLUDE (name, avatar) WHERE wins + losses + breaks > 0;
COMMIT;
)sql";

// Values on the right of SET that name p are the row's old ones: best_seq moves only when the
// best score rises, wins_seq only when races were won. An upload that changes nothing writes
// nothing.
constexpr const char* kUpsert =
    "WITH s AS (SELECT nextval('players_seq') AS seq) "
    "INSERT INTO players AS p(game, player_key, name, avatar, country, best, best_seq, wins, losses, breaks, wins_seq) "
    "SELECT $1, $2, $3, $4, $5, $6::bigint, s.seq, $7::bigint, $8::bigint, $9::bigint, s.seq FROM s "
    "ON CONFLICT(game, player_key) DO UPDATE SET "
    "name = excluded.name, avatar = excluded.avatar, country = excluded.country, "
    "best_seq = CASE WHEN excluded.best > p.best THEN excluded.best_seq ELSE p.best_seq END, "
    "best = GREATEST(p.best, excluded.best), "
    "wins_seq = CASE WHEN excluded.wins > 0 THEN excluded.wins_seq ELSE p.wins_seq END, "
    "wins = p.wins + excluded.wins, losses = p.losses + excluded.losses, breaks = p.breaks + excluded.breaks "
    "WHERE excluded.best > p.best OR excluded.name <> p.name OR excluded.avatar <> p.avatar "
    "OR excluded.country <> p.country OR excluded.wins + excluded.losses + excluded.breaks > 0";

constexpr const char* kHasPlayer = "SELECT 1 FROM players WHERE game = $1 AND player_key = $2";
// Equal scores rank by best_seq: of two players at 900, the one holding the lower sequence number
// comes first.
constexpr const char* kTopAll =
    "SELECT name, avatar, best FROM players WHERE game = $1 ORDER BY best DESC, best_seq ASC LIMIT $2::int";
constexpr const char* kTopCountry =
    "SELECT name, avatar, best FROM players WHERE game = $1 AND country = $2 "
    "ORDER BY best DESC, best_seq ASC LIMIT $3::int";
// The WHERE condition repeats that of the partial index players_racer_list, which the planner can
// use only when the query implies it. At 5 wins each, 2 losses rank above 3.
constexpr const char* kTopRacers =
    "SELECT name, avatar, wins FROM players WHERE game = $1 AND wins + losses + breaks > 0 "
    "ORDER BY wins DESC, losses ASC, breaks ASC, wins_seq ASC LIMIT $2::int";

// Run finds a statement by these names, so renaming one means changing its callers too.
const std::pair<const char*, const char*> kStatements[] = {
    {"upsert", kUpsert},          {"has_player", kHasPlayer}, {"top_all", kTopAll},
    {"top_country", kTopCountry}, {"top_racers", kTopRacers},
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

}  // namespace

// Owns one libpq connection. libpq wants PQfinish even after a failed connect, and the destructor
// sees to that on each early return of Open.
struct PostgresScoreStore::Connection {
  ~Connection() { PQfinish(conn); }

  static std::unique_ptr<Connection> Open(const std::string& info, bool setUp, std::string* error) {
    auto c = std::make_unique<Connection>();
    c->conn = PQconnectdb(info.c_str());
    if (PQstatus(c->conn) != CONNECTION_OK) {
      if (error) *error = std::string("cannot connect to the PostgreSQL score database: ") + PQerrorMessage(c->conn);
      return nullptr;
    }
    if (setUp) {
      Result r(PQexec(c->conn, kSchema), &PQclear);
      // PQexec stops at the first failing command and returns the last result, so COMMAND_OK means
      // that COMMIT was reached. After a failure, closing the connection rolls the open
      // transaction back.
      if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        if (error) *error = std::string("cannot set up the PostgreSQL score database: ") + PQerrorMessage(c->conn);
        return nullptr;
      }
    }
    if (!c->Prepare(error)) return nullptr;
    return c;
  }

  bool Prepare(std::string* error) {
    for (const auto& [name, sql] : kStatements) {
      // No parameter types are given, so the server infers them; the casts in the SQL, such as
      // $6::bigint, settle the numeric ones.
      Result r(PQprepare(conn, name, sql, 0, nullptr), &PQclear);
      if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        if (error) *error = std::string("cannot prepare a score query: ") + PQerrorMessage(conn);
        return false;
      }
    }
    return true;
  }

  // Runs a prepared statement. A connection the server dropped (a restart, a fail-over) is
  // opened again for the next call, and a read is tried once more on it; a write is not, as
  // it may have been committed before the connection broke.
  Result Run(const char* name, std::initializer_list<const char*> params, ExecStatusType expected, bool retry) {
    const std::vector<const char*> values(params);
    Result r(PQexecPrepared(conn, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0), &PQclear);
    if (PQresultStatus(r.get()) == expected) return r;
    // The connection still works, so the statement itself failed and running it again would not
    // help.
    if (PQstatus(conn) != CONNECTION_BAD) return Result(nullptr, &PQclear);
    PQreset(conn);
    // The reset and the preparing come before the look at retry, so a failed write also leaves the
    // connection ready for its next user.
    if (PQstatus(conn) != CONNECTION_OK || !Prepare(nullptr) || !retry) return Result(nullptr, &PQclear);
    // Passing false limits this to one repeat.
    return Run(name, params, expected, false);
  }

  // nullopt means the read failed, while an empty vector means the list has no rows. The list
  // queries must keep their column order of name, avatar, number, as the fields are read by
  // position.
  std::optional<std::vector<RankedRow>> ReadRows(const char* name, std::initializer_list<const char*> params) {
    const Result r = Run(name, params, PGRES_TUPLES_OK, true);
    if (!r) return std::nullopt;
    std::vector<RankedRow> rows(static_cast<size_t>(PQntuples(r.get())));
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      RankedRow& row = rows[static_cast<size_t>(i)];
      row.name = PQgetvalue(r.get(), i, 0);
      row.avatar = PQgetvalue(r.get(), i, 1);
      row.value = std::strtoll(PQgetvalue(r.get(), i, 2), nullptr, 10);
    }
    return rows;
  }

  PGconn* conn = nullptr;
};

// With 8 connections and a replica this opens 8 to each database and starts 8 writers. A count of
// zero or less is taken as 1.
std::unique_ptr<PostgresScoreStore> PostgresScoreStore::Open(const Settings& settings, std::string* error) {
  std::unique_ptr<PostgresScoreStore> store(new PostgresScoreStore());
  const int n = settings.connections > 0 ? settings.connections : 1;
  for (int i = 0; i < n; ++i) {
    // Only the first connection creates the tables, and it does so before any statement is
    // prepared, since preparing needs them to exist. The replica is never set up here and must
    // already have them.
    auto c = Connection::Open(settings.connection, i == 0, error);
    if (!c) return nullptr;
    store->primary_.Add(std::move(c));
  }
  for (int i = 0; !settings.listReplica.empty() && i < n; ++i) {
    auto c = Connection::Open(settings.listReplica, false, error);
    if (!c) return nullptr;
    store->replica_.Add(std::move(c));
  }
  // Writers start last, so a failed connection above destroys a store with no threads to join.
  // They keep a plain pointer, which stays valid because returning the unique_ptr does not move
  // the store itself.
  for (int i = 0; i < n; ++i) {
    store->writers_.emplace_back([s = store.get()] {
      for (auto items = s->queue_.Take(1); !items.empty(); items = s->queue_.Take(1)) items[0].done(s->Store(items[0]));
    });
  }
  return store;
}

// The queue is closed first because a writer leaves its loop only on an empty batch. The joins
// must end before the members are destroyed, as the writers still use the queue and the primary
// pool.
PostgresScoreStore::~PostgresScoreStore() {
  queue_.Close();
  for (std::thread& t : writers_) t.join();
}

void PostgresScoreStore::Save(ScoreUpload upload, AdmitNew admitNew, Saved done) {
  queue_.Push({std::move(upload), std::move(admitNew), std::move(done)});
}

// With several servers on one database two of them may both admit the same new player at
// once; that only lets a player count against two addresses' quotas.
SaveResult PostgresScoreStore::Store(const UploadQueue::Item& item) {
  const ScoreUpload& u = item.upload;
  auto c = primary_.Acquire();
  // Without a callback no check is made. With one, it is asked only when the player has no row, so
  // known players cost no admission; a failed lookup stores nothing.
  if (item.admitNew) {
    const Result known = c->Run("has_player", {u.game.c_str(), u.playerKey.c_str()}, PGRES_TUPLES_OK, true);
    if (!known) return SaveResult::kFailed;
    if (PQntuples(known.get()) == 0 && !item.admitNew()) return SaveResult::kRefused;
  }
  // The parameters are bare pointers into these strings, so they need names that outlive the call.
  const std::string score = std::to_string(u.score), win = std::to_string(u.win), lose = std::to_string(u.lose),
                    fail = std::to_string(u.fail);
  // The order must match $1 to $9 in kUpsert. An upload that changes nothing still ends in
  // COMMAND_OK and counts as stored, while kFailed after a broken connection does not prove that
  // nothing was written.
  const Result stored = c->Run("upsert",
                               {u.game.c_str(), u.playerKey.c_str(), u.name.c_str(), u.avatar.c_str(),
                                u.country.c_str(), score.c_str(), win.c_str(), lose.c_str(), fail.c_str()},
                               PGRES_COMMAND_OK, false);
  return stored ? SaveResult::kStored : SaveResult::kFailed;
}

std::optional<std::vector<RankedRow>> PostgresScoreStore::TopScores(const std::string& game,
                                                                    const std::optional<std::string>& country,
                                                                    int limit) {
  // Parameters travel as text, so a limit of 50 is sent as "50" and cast by the query. It is $2
  // without a country and $3 with one.
  const std::string rows = std::to_string(limit);
  auto c = Lists().Acquire();
  if (!country) return c->ReadRows("top_all", {game.c_str(), rows.c_str()});
  return c->ReadRows("top_country", {game.c_str(), country->c_str(), rows.c_str()});
}

// The number in each returned row is the player's wins, not the best score.
std::optional<std::vector<RankedRow>> PostgresScoreStore::TopRacers(const std::string& game, int limit) {
  const std::string rows = std::to_string(limit);
  auto c = Lists().Acquire();
  return c->ReadRows("top_racers", {game.c_str(), rows.c_str()});
}

}  // namespace zv::score
