#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace zv {
class World;
}

namespace zv::app {

// A count of what the world holds: every object by name, and the pooled things a run borrows
// and must give back (track pieces, their obstacles and pickups, the effect players). Two
// censuses taken at the menu after different runs must agree: a difference is a clone that
// was never destroyed, or a pooled object lost or duplicated.
struct WorldCensus {
  size_t objects = 0;
  std::map<std::string, int> byName;
  int trackPieces = 0;          // instances held by the track pool
  int trackPiecesDistinct = 0;  // of those, different objects (a piece listed twice is a fault)
  int trackPiecesAlive = 0;     // of those, still children of the pool object
  int pickups = 0;              // coins and pickups, shown or not
  int obstacles = 0;
  int effectPlayers = 0;        // live players of the shared effect pool
  int skyPool = 0;              // flying items and their effects still alive

  static WorldCensus Take(const World& world);
  // What changed since baseline, readable; empty when nothing did.
  std::string DifferencesFrom(const WorldCensus& baseline) const;
};

}  // namespace zv::app
