#pragma once
// Live lists of render components, kept by the components themselves (attach/detach and
// destruction) so the renderer never walks the whole world to find them.
#include <cstddef>
#include <vector>

namespace zv {

// A slot number that a copy does not inherit: an Instantiate copy registers anew.
struct RegistrySlot {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t index = kNone;
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

template <class T>
class RenderRegistry {
 public:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static void Add(T* item, RegistrySlot& slot) {
    if (slot.index != RegistrySlot::kNone) return;
    slot.index = Items().size();
    Items().push_back(item);
  }
  static void Remove(RegistrySlot& slot) {
    auto& items = Items();
    if (slot.index == RegistrySlot::kNone || slot.index >= items.size()) return;
    T* last = items.back();
    items[slot.index] = last;
    last->registrySlot().index = slot.index;
    items.pop_back();
    slot.index = RegistrySlot::kNone;
  }
};

}  // namespace zv
