#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "score/connection_pool.h"
#include "score/score_store.h"
#include "score/upload_queue.h"

namespace zv::score {

// The rankings in a PostgreSQL database, for a deployment that outgrows one machine: several
// servers may share the database, and the lists may be read from a replica. Each server keeps
// a pool of connections with every query prepared on it. Uploads are stored by one thread per
// connection, each committing on its own; PostgreSQL groups the commits of concurrent ones. "Who reached it first" comes from
// one database sequence, so it holds across servers too.
class PostgresScoreStore final : public ScoreStore {
 public:
  struct Settings {
    std::string connection;   // libpq connection text or URI of the primary
    std::string listReplica;  // the same for a read replica that serves the lists; empty: the primary
    int connections = 8;      // per pool (primary, and replica when set)
  };

  // nullptr and a message when the database cannot be reached or set up. The message never
  // repeats the connection text, which may hold a password.
  static std::unique_ptr<PostgresScoreStore> Open(const Settings& settings, std::string* error);
  ~PostgresScoreStore() override;
  PostgresScoreStore(const PostgresScoreStore&) = delete;
  PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

  void Save(ScoreUpload upload, AdmitNew admitNew, Saved done) override;
  std::optional<std::vector<RankedRow>> TopScores(const std::string& game, const std::optional<std::string>& country,
                                                  int limit) override;
  std::optional<std::vector<RankedRow>> TopRacers(const std::string& game, int limit) override;

  struct Connection;

 private:
  PostgresScoreStore() = default;
  ConnectionPool<Connection>& Lists() { return replica_.empty() ? primary_ : replica_; }
  SaveResult Store(const UploadQueue::Item& item);

  ConnectionPool<Connection> primary_;
  ConnectionPool<Connection> replica_;
  UploadQueue queue_;
  std::vector<std::thread> writers_;
};

}  // namespace zv::score
