#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "score/connection_pool.h"
#include "score/score_store.h"

namespace zv::score {

// The rankings in one SQLite file (or ":memory:"), in WAL mode so lists read while uploads
// write. Lists run on a pool of reading connections. Uploads go to one writing thread that
// stores everything that has arrived meanwhile in one transaction: each upload waits for that
// commit, synced to disk, before it is answered, and the single writer keeps the "reached
// first" order exact. Every query is a statement prepared once per connection.
class SqliteScoreStore final : public ScoreStore {
 public:
  // readers: reading connections, 0 for one per core. nullptr and a message naming the file
  // when it cannot be opened or set up.
  static std::unique_ptr<SqliteScoreStore> Open(const std::string& path, std::string* error, int readers = 0);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  std::optional<bool> HasPlayer(const std::string& game, const std::string& playerKey) override;
  bool Save(const ScoreUpload& upload) override;
  std::optional<std::vector<RankedRow>> TopScores(const std::string& game, const std::optional<std::string>& country,
                                                  int limit) override;
  std::optional<std::vector<RankedRow>> TopRacers(const std::string& game, int limit) override;

  struct Connection;

 private:
  // An upload waiting for its commit; only its own thread is woken when the commit is done.
  struct Pending {
    const ScoreUpload* upload;
    bool ok = false;
    std::binary_semaphore committed{0};
  };

  SqliteScoreStore() = default;
  ConnectionPool<Connection>::Lease Reader();
  void CommitLoop();
  bool CommitGroup(const std::vector<Pending*>& group);

  ConnectionPool<Connection> writer_;
  ConnectionPool<Connection> readers_;  // empty for ":memory:", which only the writer can see

  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::vector<Pending*> queue_;
  bool stopping_ = false;
  std::thread committer_;
};

}  // namespace zv::score
