#pragma once
#include <string>

namespace zv::gen {

// Each writes one .glb into `dir`; false with `error` set when the file cannot be written.
// Models face +z (the run direction), y is up, one unit is about a metre scaled so the hero
// stands 2.2 tall, and the hero's left side is -x, the side of the left lane.
bool WriteHero(const std::string& dir, std::string* error);
bool WriteCoin(const std::string& dir, std::string* error);
bool WriteBarrierLow(const std::string& dir, std::string* error);
bool WriteBarrierHigh(const std::string& dir, std::string* error);
bool WriteTrain(const std::string& dir, std::string* error);
bool WriteTrackStraight(const std::string& dir, std::string* error);

}  // namespace zv::gen
