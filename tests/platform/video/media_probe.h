#pragma once
// Reads a video file back with FFmpeg's own command-line tools (ffprobe, ffmpeg), so the tests
// check the file as any player would see it, not as our writer believes it wrote it.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zv::testing_support {

inline bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string RunForOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  pclose(pipe);
  return out;
}

inline std::string Quoted(const std::filesystem::path& p) {
  std::string q = "'";
  for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct ProbedStream {
  std::string kind;  // "video" or "audio"
  std::string codec;
  int width = 0, height = 0;
  double seconds = 0;
};

struct Probed {
  double seconds = 0;
  std::vector<ProbedStream> streams;
  const ProbedStream* Find(const std::string& kind) const {
    for (const auto& s : streams)
      if (s.kind == kind) return &s;
    return nullptr;
  }
};

// Nullopt when ffprobe cannot read the file as media.
inline std::optional<Probed> Probe(const std::filesystem::path& file) {
  const std::string text = RunForOutput("ffprobe -v error -print_format json -show_format -show_streams " +
                                        Quoted(file) + " 2>/dev/null");
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.contains("format")) return std::nullopt;
  Probed p;
  p.seconds = std::stod(json["format"].value("duration", "0"));
  for (const auto& s : json.value("streams", nlohmann::json::array())) {
    ProbedStream ps;
    ps.kind = s.value("codec_type", "");
    ps.codec = s.value("codec_name", "");
    ps.width = s.value("width", 0);
    ps.height = s.value("height", 0);
    ps.seconds = std::stod(s.value("duration", "0"));
    p.streams.push_back(ps);
  }
  return p;
}

// The first picture of the file as rgb24 rows, top first.
inline std::vector<uint8_t> FirstPictureRgb(const std::filesystem::path& file) {
  const std::string raw = RunForOutput("ffmpeg -v error -i " + Quoted(file) +
                                       " -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
  return {raw.begin(), raw.end()};
}

}  // namespace zv::testing_support
