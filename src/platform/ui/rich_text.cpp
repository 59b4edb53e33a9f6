/*
 * Splits marked-up text into runs of 8-bit colour in three passes. The first cuts the input into
 * literal pieces and well-formed tags, the second pairs opening tags with closing ones, and the
 * third walks the tokens with a stack of colours and emits the runs. Tokens are views into the
 * caller's text; characters are copied once they reach a run. Pairing before emitting is what lets
 * a tag without a partner fall back to plain text.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cmath>

#include <array>
#include <cctype>

namespace zv {
namespace {

struct Named {
  const char* name;
  uint32_t rgba;
};
// The size must match the entries: a larger one would leave null names at the end, which the
// lookup would turn into string_views.
constexpr std::array<Named, 22> kNamedColors{{
    {"aqua", 0x00ffffff},     {"black", 0x000000ff},   {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},     {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},     {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},  {"maroon", 0x800000ff},  {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},   {"purple", 0x800080ff},  {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
}};

glm::vec4 FromRgba(uint32_t v) {
  return glm::vec4((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff) / 255.0f;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts are needed because std::tolower is undefined for the negative values a signed char
  // can hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TokenKind { Literal, Open, Close };
struct Token {
  TokenKind kind;
  std::string_view source;
  glm::vec4 color{1.0f};
  bool matched = false;
};

// Recognises "<color=VALUE>" or "</color>" at the start of s; returns its length or 0.
size_t ReadTag(std::string_view s, Token& out) {
  // Expects s to start with '<'. In "a < b <color=red>" the first '<' runs on to the later '>',
  // matches nothing and gives 0; the caller then steps one character and still finds the real tag.
  const size_t end = s.find('>');
  if (end == std::string_view::npos) return 0;
  const std::string_view inner = s.substr(1, end - 1);
  if (EqualsNoCase(inner, "/color")) {
    out = {TokenKind::Close, s.substr(0, end + 1)};
    return end + 1;
  }
  if (inner.size() > 6 && EqualsNoCase(inner.substr(0, 6), "color=")) {
    std::string_view value = inner.substr(6);
    // The size check keeps a lone quote from counting as both the first and the last.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (auto c = ParseColorValue(value)) {
      out = {TokenKind::Open, s.substr(0, end + 1), *c};
      return end + 1;
    }
  }
  return 0;
}

}  // namespace

std::optional<glm::vec4> ParseColorValue(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      v = (v << 4) | static_cast<uint32_t>(d);
    }
    // Six digits get an opaque alpha: #FF8000 is read as 0xFF8000 and becomes 0xFF8000FF.
    if (hex.size() == 6) v = (v << 8) | 0xff;
    return FromRgba(v);
  }
  for (const Named& n : kNamedColors)
    if (EqualsNoCase(value, n.name)) return FromRgba(n.rgba);
  return std::nullopt;
}

TextColour ToTextColour(const glm::vec4& c) {
  // Clamping first keeps the rounded result within a byte; 0.5 gives 127.5, which rounds to 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

TextRuns ParseRichTextColors(std::string_view text, glm::vec4 baseColor) {
  std::vector<Token> tokens;
  size_t literalStart = 0;
  for (size_t i = 0; i < text.size();) {
    Token tag{TokenKind::Literal, {}};
    const size_t len = text[i] == '<' ? ReadTag(text.substr(i), tag) : 0;
    if (len == 0) {
      ++i;
      continue;
    }
    if (i > literalStart) tokens.push_back({TokenKind::Literal, text.substr(literalStart, i - literalStart)});
    tokens.push_back(tag);
    i += len;
    literalStart = i;
  }
  if (literalStart < text.size()) tokens.push_back({TokenKind::Literal, text.substr(literalStart)});

  // Pair opens with closes; whatever is left over is plain text.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
      // A close takes the nearest open still waiting: in "<color=red>a<color=blue>b</color>" blue
      // is paired, and the red tag stays in the output as text.
      tokens[open.back()].matched = tokens[i].matched = true;
      open.pop_back();
    }
  }

  TextRuns runs;
  // The base colour stays at the bottom, because matched tags balance and a pop removes only what
  // an earlier push added.
  std::vector<glm::vec4> colors{baseColor};
  auto append = [&](std::string_view s) {
    if (s.empty()) return;
    const TextColour colour = ToTextColour(colors.back());
    // Equal neighbours are merged, so an unmatched tag joins the text around it in one run.
    if (runs.empty() || runs.back().colour != colour)
      runs.push_back({std::string(s), colour});
    else
      runs.back().utf8 += s;
  };
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Literal || !t.matched)
      append(t.source);
    else if (t.kind == TokenKind::Open)
      colors.push_back(t.color);
    else
      colors.pop_back();
  }
  return runs;
}

}  // namespace zv
