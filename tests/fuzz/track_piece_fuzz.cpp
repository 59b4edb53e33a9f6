// Track pieces are authored files, but a bad one must be refused with the field it got wrong,
// not crash the loading screen.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/loop/engine.h"
#include "world/track_piece_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  // Kept for the whole process and never destroyed: the renderers' registries are statics that
  // may go before it at exit.
  static zv::Engine& engine = *new zv::Engine;
  static zv::TrackPieceLoader& loader = *new zv::TrackPieceLoader(engine.world());
  std::string error;
  if (zv::GameObject* piece = loader.BuildPiece(doc, "fuzz.json", &error)) engine.world().Destroy(piece);
  engine.Frame(0.0f);  // carries out the destroy
  return 0;
}
