/*
 * Keeps one callback per name in a process-wide map and calls them all when a dump is collected;
 * registering a name again replaces its callback.
 */
#include "platform/log/state_dump.h"

#include <map>

namespace zv {
namespace {
std::map<std::string, StateDump::Section>& Sections() {
  static std::map<std::string, StateDump::Section> sections;
  return sections;
}
}  // namespace

void StateDump::Register(const std::string& name, Section section) { Sections()[name] = std::move(section); }
void StateDump::Unregister(const std::string& name) { Sections().erase(name); }

nlohmann::json StateDump::Collect() {
  nlohmann::json out = nlohmann::json::object();
  // An empty callback still shows up, as null.
  for (const auto& [name, section] : Sections()) out[name] = section ? section() : nullptr;
  return out;
}

}  // namespace zv
