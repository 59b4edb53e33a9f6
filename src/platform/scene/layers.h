#pragma once
#include <string>

namespace zv {

// Named layers 0..31. The engine's built-in names come first; the game defines its own
// (for example "KVT-Barrier") at start-up.
class Layers {
 public:
  static constexpr int kCount = 32;
  // Number of a layer, or -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  // Gives the name a free slot (or returns its existing one); -1 when all 32 are taken.
  static int Define(const std::string& name);
  static int Mask(const std::string& name);
};

}  // namespace zv
