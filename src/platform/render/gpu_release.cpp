/*
 * Queues the ids of destroyed meshes and textures in two lists behind one mutex until Take
 * collects them; ids pushed while tracking is off are dropped, and switching it off discards those
 * waiting.
 */
#include "platform/render/gpu_release.h"

#include <mutex>

namespace zv {

namespace {
std::mutex g_mutex;
bool g_tracking = false;
std::vector<uint64_t> g_meshes, g_textures;
}  // namespace

void GpuRelease::Push(GpuResourceKind kind, uint64_t id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_tracking) return;
  (kind == GpuResourceKind::Mesh ? g_meshes : g_textures).push_back(id);
}

std::vector<uint64_t> GpuRelease::Take(GpuResourceKind kind) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<uint64_t> out;
  // Swapping leaves the queue empty without copying the ids.
  out.swap(kind == GpuResourceKind::Mesh ? g_meshes : g_textures);
  return out;
}

void GpuRelease::SetTracking(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_tracking = on;
  if (!on) {
    g_meshes.clear();
    g_textures.clear();
  }
}

}  // namespace zv
