/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks a free slot. Define
 * fills slots from 8 up, and lookups by name search the table in order.
 */
#include "platform/scene/layers.h"

#include <array>

namespace zv {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  // Without this check an empty name would match the first free slot, which is 3 at start-up.
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Names()[static_cast<size_t>(layer)];
}

int Layers::Define(const std::string& name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& n = Names();
  for (int i = 8; i < kCount; ++i) {  // 0..7 are the engine's
    if (n[static_cast<size_t>(i)].empty()) {
      n[static_cast<size_t>(i)] = name;
      return i;
    }
  }
  return -1;
}

int Layers::Mask(const std::string& name) {
  const int l = NameToLayer(name);
  // "Water" is layer 4, so its mask is 1 << 4 = 16; an unknown name selects no layer.
  return l < 0 ? 0 : (1 << l);
}

}  // namespace zv
