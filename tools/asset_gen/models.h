#pragma once
#include <string>

namespace zv::gen {

// Each writes one .glb (or one family of them) into `dir`; false with `error` set when a file
// cannot be written. Models face +z (the run direction), y is up, one unit is about a metre
// scaled so the hero stands 2.2 tall, and the hero's left side is -x, the side of the left lane.
bool WriteHero(const std::string& dir, std::string* error);
bool WriteChaser(const std::string& dir, std::string* error);
bool WritePoliceCar(const std::string& dir, std::string* error);
bool WriteHeroes(const std::string& dir, std::string* error);
bool WriteBoards(const std::string& dir, std::string* error);
bool WriteCoin(const std::string& dir, std::string* error);
bool WriteBarrierLow(const std::string& dir, std::string* error);
bool WriteBarrierHigh(const std::string& dir, std::string* error);
bool WriteBarrierJump(const std::string& dir, std::string* error);
bool WriteBarrierRoll(const std::string& dir, std::string* error);
bool WriteBarrierRoadwork(const std::string& dir, std::string* error);
bool WriteContainerBlocks(const std::string& dir, std::string* error);
bool WriteTrain(const std::string& dir, std::string* error);
bool WriteRouteCarriages(const std::string& dir, std::string* error);
bool WriteTrainRamp(const std::string& dir, std::string* error);
bool WriteLocomotive(const std::string& dir, std::string* error);
bool WriteTrackStraight(const std::string& dir, std::string* error);
bool WriteRouteTracks(const std::string& dir, std::string* error);
bool WriteTunnel(const std::string& dir, std::string* error);
bool WriteSignalLamp(const std::string& dir, std::string* error);
bool WriteSideWalls(const std::string& dir, std::string* error);
bool WriteFloorPanel(const std::string& dir, std::string* error);
bool WriteBonusBox(const std::string& dir, std::string* error);
bool WriteBonusPortal(const std::string& dir, std::string* error);
bool WriteNextGate(const std::string& dir, std::string* error);
bool WritePickups(const std::string& dir, std::string* error);
bool WriteDowntownBuildings(const std::string& dir, std::string* error);
bool WriteHarbourBuildings(const std::string& dir, std::string* error);
bool WriteNightBuildings(const std::string& dir, std::string* error);
bool WriteStreetProps(const std::string& dir, std::string* error);
bool WriteSkylines(const std::string& dir, std::string* error);
bool WriteWearables(const std::string& dir, std::string* error);

}  // namespace zv::gen
