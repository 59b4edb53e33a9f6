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
// The seamless background loop, stereo.
void BackgroundLoop(Samples* left, Samples* right);

}  // namespace zv::gen
