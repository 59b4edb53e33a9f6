#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/device/env_lookup.h"

namespace zv::testing_support {

// An environment made of a table: names missing from it are unset.
inline EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace zv::testing_support
