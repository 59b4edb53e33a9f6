/*
 * Each lookup defines both layers first, so an index can be asked for before start-up has run.
 */
#include "world/world_layers.h"

#include "platform/scene/layers.h"

namespace zv {

void WorldLayers::Define() {
  Layers::Define(kBarrier);
  Layers::Define(kTerrain);
}

int WorldLayers::Barrier() {
  Define();
  return Layers::NameToLayer(kBarrier);
}

int WorldLayers::Terrain() {
  Define();
  return Layers::NameToLayer(kTerrain);
}

}  // namespace zv
