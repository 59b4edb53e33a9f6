#pragma once
// The hero as a player sees it (where it is, whether it is mid-step, in the air or rolling)
// and the feel of its moves that a player learns: how fast it changes lane, how high and how
// fast it jumps.
#include "autopilot/track_view.h"

namespace zv {

class HeroController;

// rollSeconds: how long rolls have been lasting; rollLeft: what remains of the current one.
HeroView SenseHero(const HeroController& hero, float rollSeconds, float rollLeft);

}  // namespace zv
