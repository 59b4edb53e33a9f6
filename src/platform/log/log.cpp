/*
 * Writes console lines to standard error and trace events as JSON lines to an optional file. The
 * file lives in Sink, and a null sink means tracing is off.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/loop/engine.h"

namespace zv {
namespace {
bool g_quiet = false;
std::unique_ptr<std::ofstream>& Sink() {
  static std::unique_ptr<std::ofstream> sink;
  return sink;
}
}  // namespace

void Log(std::string_view line) {
  if (g_quiet) return;
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }

bool Trace::Open(const std::string& path, std::string* error) {
  auto f = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*f) {
    if (error) *error = "cannot write trace file " + path;
    return false;
  }
  // Replaced only after the new file has opened, so a failed Open keeps the earlier sink.
  Sink() = std::move(f);
  return true;
}

void Trace::Close() {
  if (Sink()) Sink()->flush();
  Sink().reset();
}

bool Trace::enabled() { return Sink() != nullptr; }

void Trace::Event(std::string_view kind, nlohmann::json fields) {
  auto& sink = Sink();
  if (!sink) return;
  nlohmann::json line = nlohmann::json::object();
  if (Engine::HasCurrent()) {
    const Time& t = Engine::Current().time();
    line["frame"] = t.frameCount();
    line["time"] = t.timeExact();
  }
  line["event"] = kind;
  // Copied after the stamps, so a field called "frame", "time" or "event" overwrites the stamp.
  for (auto& [k, v] : fields.items()) line[k] = v;
  // Flushed line by line, so a trace of a killed process still tells what happened up to the
  // kill.
  *sink << line.dump() << '\n' << std::flush;
}

}  // namespace zv
