#pragma once
// Meshes and textures die on the game side; the GL backend frees their GPU copies at the
// start of its next frame. Nothing is queued while no GL backend exists.
#include <cstdint>
#include <vector>

namespace zv {

enum class GpuResourceKind { Mesh, Texture };

class GpuRelease {
 public:
  static void Push(GpuResourceKind kind, uint64_t id);
  // Taken by the backend; clears the queue.
  static std::vector<uint64_t> Take(GpuResourceKind kind);
  static void SetTracking(bool on);
};

}  // namespace zv
