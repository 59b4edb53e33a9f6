#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zv {

// Short development lines for whoever is watching the console; nothing depends on them.
void Log(std::string_view line);
// Silences Log (the harness keeps its standard output for the dump).
void SetLogQuiet(bool quiet);

// Notable events of a run (state changes, contacts, pickups, saves, requests), one JSON line
// each, stamped with the frame and game time. Off unless a sink file is opened.
class Trace {
 public:
  static bool Open(const std::string& path, std::string* error);
  static void Close();
  static bool enabled();
  static void Event(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace zv
