#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "score/connection_pool.h"
#include "score/score_store.h"
#include "score/upload_queue.h"
#include "score/wal_syncer.h"

namespace zv::score {

// The rankings in one SQLite file (or ":memory:"), in WAL mode so lists read while uploads
// write. Lists run on a pool of reading connections. Uploads go to one writing thread that
// stores everything that has arrived meanwhile in one transaction and hands it to the log's
// syncer, which reports the uploads stored once the log is on disk; meanwhile the writer
// already stores the next group. The single writer keeps the "reached first" order exact,
// and decides about new players inside the same transaction that adds them. Every query is a
// statement prepared once per connection.
class SqliteScoreStore final : public ScoreStore {
 public:
  // readers: reading connections, 0 for one per core. nullptr and a message naming the file
  // when it cannot be opened or set up.
  static std::unique_ptr<SqliteScoreStore> Open(const std::string& path, std::string* error, int readers = 0);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  void Save(ScoreUpload upload, AdmitNew admitNew, Saved done) override;
  std::optional<std::vector<RankedRow>> TopScores(const std::string& game, const std::optional<std::string>& country,
                                                  int limit) override;
  std::optional<std::vector<RankedRow>> TopRacers(const std::string& game, int limit) override;

  struct Connection;

 private:
  SqliteScoreStore() = default;
  ConnectionPool<Connection>::Lease Reader();
  void CommitGroup(std::vector<UploadQueue::Item> group);
  void CheckpointLoop();

  ConnectionPool<Connection> writer_;
  ConnectionPool<Connection> readers_;  // empty for ":memory:", which only the writer can see

  UploadQueue queue_;
  WalSyncer syncer_;  // answers the writer's groups once they are on disk
  std::thread committer_;
  int walPages_ = 0;  // the log's length after the writer's last commit

  // Copies the write-ahead log back into the database file beside the writer, which would
  // otherwise do it inside a commit that uploads wait for.
  std::unique_ptr<Connection> checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  std::thread checkpoints_;
};

}  // namespace zv::score
