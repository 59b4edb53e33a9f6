#pragma once
#include <cstdint>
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

  // Whether the player already has a row in the game's ranking; nullopt when the storage failed.
  virtual std::optional<bool> HasPlayer(const std::string& game, const std::string& playerKey) = 0;

  // False when the storage failed; the upload is then not stored at all. True only once the
  // change is durable: it survives a crash of the server or of the machine.
  virtual bool Save(const ScoreUpload& upload) = 0;

  // Best first. With country nullopt: all players of the game. nullopt when the storage failed.
  virtual std::optional<std::vector<RankedRow>> TopScores(const std::string& game,
                                                          const std::optional<std::string>& country,
                                                          int limit) = 0;
  virtual std::optional<std::vector<RankedRow>> TopRacers(const std::string& game, int limit) = 0;
};

}  // namespace zv::score
