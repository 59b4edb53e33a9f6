#pragma once
#include <string>
#include <vector>

#include "synth.h"

namespace zv::gen {

struct Effect {
  std::string name;  // file name without ".wav"
  Samples samples;   // mono, not yet normalised
};

std::vector<Effect> Effects();
// The chaser's siren as it closes in and as it falls back.
std::vector<Effect> ChaserEffects();
// The flights, the aftermath of crashes, the revive and the banners.
std::vector<Effect> MoreEffects();
// The heroes' greetings, "Voice1" to "Voice7" in catalogue order.
std::vector<Effect> HeroVoices();
// The seamless background loop, stereo.
void BackgroundLoop(Samples* left, Samples* right);

}  // namespace zv::gen
