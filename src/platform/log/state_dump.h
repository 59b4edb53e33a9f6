#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace zv {

// The harness's --dump: each subsystem registers the section it owns ("Modules", "hero",
// "track", "pages", "dialogs", ...) and the harness collects them once at the end of a run.
class StateDump {
 public:
  using Section = std::function<nlohmann::json()>;
  static void Register(const std::string& name, Section section);
  static void Unregister(const std::string& name);
  // Every registered section under its name, in name order.
  static nlohmann::json Collect();
};

}  // namespace zv
