#pragma once
// Settings files (the game's deployment file, the score server's config) are read with a TOML
// parser that recurses once per level of nesting: a file nested a few thousand levels deep
// (arrays, inline tables, dotted keys or table headers) overflows the stack. These checks run
// before the parser and refuse such files, and oversized ones, with a message naming the file.
//
// Header-only and free of other includes of the game, so the score server can use it too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class ConfigTextGuard {
 public:
  static constexpr size_t kMaxBytes = 256 * 1024;  // a settings file is a few hundred bytes
  static constexpr int kMaxDepth = 32;

  // Why the file cannot be read as settings, or empty.
  static std::string SizeProblem(uintmax_t bytes, const std::string& source) {
    if (bytes <= kMaxBytes) return {};
    return source + ": " + std::to_string(bytes) + " bytes is too large for a settings file (at most " +
           std::to_string(kMaxBytes) + ")";
  }

  static std::string Problem(std::string_view text, const std::string& source) {
    if (std::string size = SizeProblem(text.size(), source); !size.empty()) return size;
    const int line = DeepestLine(text);
    if (line == 0) return {};
    return source + ":" + std::to_string(line) + ": nested more than " + std::to_string(kMaxDepth) +
           " levels deep; not read";
  }

 private:
  // The line where the nesting first goes past kMaxDepth, or 0. Counts open arrays and inline
  // tables, and the dots of the key being read (a.b.c = 1 and [a.b.c] nest as deeply as
  // tables inside tables). Strings and comments are skipped.
  static int DeepestLine(std::string_view t) {
    std::vector<char> open;  // '[' and '{' of values not yet closed
    bool inKey = true;       // reading a key (line start, a table header, after '{' or ',' in an inline table)
    int dots = 0;
    int line = 1;
    for (size_t i = 0; i < t.size(); ++i) {
      const char c = t[i];
      if (c == '\n') {
        ++line;
        if (open.empty()) inKey = true, dots = 0;
      } else if (c == '#') {
        while (i + 1 < t.size() && t[i + 1] != '\n') ++i;
      } else if (c == '"' || c == '\'') {
        line += SkipString(t, i);
      } else if (inKey) {
        if (c == '.') ++dots;
        else if (c == '=') inKey = false, dots = 0;
        else if (c == '}' && !open.empty()) open.pop_back(), inKey = false;  // an empty inline table
      } else if (c == '[' || c == '{') {
        open.push_back(c);
        if (c == '{') inKey = true;
      } else if ((c == ']' || c == '}') && !open.empty()) {
        open.pop_back();
      } else if (c == ',' && !open.empty() && open.back() == '{') {
        inKey = true;
      }
      if (static_cast<int>(open.size()) + dots > kMaxDepth) return line;
    }
    return 0;
  }

  // Moves i to the closing quote of the string opening at i; returns the newlines inside.
  static int SkipString(std::string_view t, size_t& i) {
    const char q = t[i];
    const bool triple = t.substr(i, 3) == std::string(3, q);
    const bool escapes = q == '"';
    int newlines = 0;
    for (i += triple ? 3 : 1; i < t.size(); ++i) {
      if (t[i] == '\n') ++newlines;
      if (escapes && t[i] == '\\') {
        if (i + 1 < t.size() && t[i + 1] == '\n') ++newlines;
        ++i;
      } else if (t[i] == q && (!triple || t.substr(i, 3) == std::string(3, q))) {
        if (triple) i += 2;
        return newlines;
      }
    }
    return newlines;
  }
};

}  // namespace zv
