#pragma once
#include <functional>
#include <optional>
#include <string>

namespace zv {

// Reads one environment variable; nullopt when it is not set. Device queries take one of these so
// tests can hand them a table instead of touching the process environment.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The real process environment.
EnvLookup ProcessEnvironment();

}  // namespace zv
