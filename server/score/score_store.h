#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace zv::score {

// One accepted upload, already checked and cleaned.
struct ScoreUpload {
  std::string game;       // the form's "table": which game's ranking
  std::string playerKey;  // a one-way key of the device identifier, never the identifier itself
  std::string name;
  std::string avatar;     // "Null" or an http(s) link
  std::string country;    // "Null" or two upper-case letters
  int64_t score = 0;
  int64_t win = 0, lose = 0, fail = 0;  // races since the player's last accepted upload
};

enum class SaveResult { kStored, kRefused, kFailed };

struct RankedRow {
  std::string name;
  std::string avatar;
  int64_t value = 0;  // best score, or races won for the multiplayer ranking
};

// Where the rankings live: one SQLite file, or a PostgreSQL database shared by several
// servers. Every call is safe from several threads at once.
//
// Ranking rules all backends keep:
//  - a player's best score only goes up: a lower upload updates name, avatar and country but
//    keeps the best;
//  - equal best scores rank by who reached that score first;
//  - race tallies add up over uploads; the multiplayer ranking orders by races won, then
//    fewer lost, then fewer broken off, then who reached that win count first, and only lists
//    players who have raced.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  using AdmitNew = std::function<bool()>;
  using Saved = std::function<void(SaveResult)>;

  // Stores the upload, then calls done on a thread of the store: kStored only once the change
  // is durable (it survives a crash of the server or of the machine), kFailed when the
  // storage failed and nothing of the upload was stored. For a player without a row yet,
  // admitNew (when set) is asked first, on that thread; false leaves the upload out, kRefused.
  // Uploads do not wait for each other's commits one by one, so done may come much later
  // than the call returns.
  virtual void Save(ScoreUpload upload, AdmitNew admitNew, Saved done) = 0;

  // Save and wait for the result, for tools and tests.
  SaveResult SaveAndWait(ScoreUpload upload, AdmitNew admitNew = nullptr) {
    std::promise<SaveResult> result;
    Save(std::move(upload), std::move(admitNew), [&result](SaveResult r) { result.set_value(r); });
    return result.get_future().get();
  }

  // Best first. With country nullopt: all players of the game. nullopt when the storage failed.
  virtual std::optional<std::vector<RankedRow>> TopScores(const std::string& game,
                                                          const std::optional<std::string>& country,
                                                          int limit) = 0;
  virtual std::optional<std::vector<RankedRow>> TopRacers(const std::string& game, int limit) = 0;
};

}  // namespace zv::score
