// asset_gen OUTPUT_DIR: writes the game's models into OUTPUT_DIR/models.
#include <filesystem>
#include <iostream>

#include "models.h"

// Creates the models directory and then runs a table of writer functions in order, handing each
// the same path and a fresh error string. The first writer to return false ends the run, so files
// written before it stay on disk. The exit status is 2 for a wrong argument count, 1 when the
// directory or a model fails, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: asset_gen ASSETS_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "models";
  std::error_code ec;
  // Failure lands in ec instead of being thrown. The return value is no test, since it is also
  // false when the directory already exists.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "asset_gen: cannot create " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  using Writer = bool (*)(const std::string&, std::string*);
  using namespace zv::gen;
  const Writer writers[] = {WriteHero,           WriteCoin,           WriteBarrierLow,        WriteBarrierHigh,
                            WriteBarrierJump,    WriteBarrierRoll,    WriteBarrierRoadwork,   WriteContainerBlocks,
                            WriteTrain,          WriteRouteCarriages, WriteTrainRamp,         WriteLocomotive,
                            WriteTrackStraight,  WriteRouteTracks,    WriteTunnel,            WriteSignalLamp,
                            WriteSideWalls,      WriteFloorPanel,     WriteBonusBox,          WriteBonusPortal,
                            WriteNextGate,       WritePickups,        WriteDowntownBuildings, WriteHarbourBuildings,
                            WriteNightBuildings, WriteStreetProps,    WriteSkylines,          WriteWearables,
                            WriteChaser,         WritePoliceCar,      WriteHeroes,            WriteBoards};
  for (Writer write : writers) {
    std::string error;
    if (!write(dir.string(), &error)) {
      std::cerr << "asset_gen: " << error << "\n";
      return 1;
    }
  }
  std::cout << "asset_gen: models written to " << dir.string() << "\n";
  return 0;
}
