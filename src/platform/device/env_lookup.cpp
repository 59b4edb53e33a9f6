/*
 * Wraps getenv as an EnvLookup that copies the value and tells an empty variable from an unset
 * one.
 */
#include "platform/device/env_lookup.h"

#include <cstdlib>

namespace zv {

EnvLookup ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

}  // namespace zv
