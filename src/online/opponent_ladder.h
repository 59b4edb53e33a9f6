#pragma once
// The run's climb up the opponent ladder: every scoring frame while the target panel shows,
// the run's score is held against the current target; passing it pops the passed player's
// picture up and moves the target to the next player above (one player a frame).
#include <string>

namespace zv {

class TerrainController;

class OpponentLadder {
 public:
  static void CheckOvertake(TerrainController& track);
  // The passed player's picture and name rising over the track; not more often than every
  // 0.2 s of game time.
  static void CreateEffectAvatar(TerrainController& track, const std::string& newSprite, const std::string& newName);
  // The next target's picture on the panel; not more often than every 0.2 s of game time.
  static void LoadImage(TerrainController& track, const std::string& url);
};

}  // namespace zv
