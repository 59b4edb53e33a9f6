#pragma once
#include <string>

namespace zv {

// The physics layers of the track. The hero's collision logic looks obstacles up on
// "KVT-Barrier" and the ground under it on "KVT-Terrain"; pickups sit on "Default".
struct WorldLayers {
  static inline const std::string kBarrier = "KVT-Barrier";
  static inline const std::string kTerrain = "KVT-Terrain";
  static inline const std::string kDefault = "Default";

  // Gives the game's layers their slots. Safe to call more than once; start-up calls it
  // before anything is built, and the piece loader calls it too so tools and tests that
  // build track without the app get the same numbers.
  static void Define();
  static int Barrier();
  static int Terrain();
};

}  // namespace zv
