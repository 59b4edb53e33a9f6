#pragma once
// A list of listeners fired together (a button's onClick, a slider's onValueChanged).
//
// Listeners are wired by code after a widget is created or instantiated. They usually
// capture `this` of some behaviour, so a copy made by Instantiate must not call into the
// original's owners: a copied Event starts with no listeners.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zv {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) {
    listeners_.clear();
    return *this;
  }

  // Returns an id for RemoveListener.
  uint64_t AddListener(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Listeners added or removed while firing take effect from the next Invoke.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t lastId_ = 0;
};

}  // namespace zv
