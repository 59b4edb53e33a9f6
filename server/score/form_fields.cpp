/*
 * Splits a form body at "&" and each pair at its first "=", and only then decodes names and
 * values. In that order an escaped "%26" or "%3D" stays part of the text instead of acting as a
 * separator.
 */
#include "score/form_fields.h"

namespace zv::score {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both hex digits must be there: "a%4" has i = 1 and size 3, so 1 + 2 >= 3 refuses it. "%41"
      // passes and gives 4 * 16 + 1 = 65, "A".
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::optional<FormFields> FormFields::Parse(std::string_view body) {
  FormFields form;
  size_t start = 0;
  // The last pair moves start to size + 1, which ends the loop. After a trailing "&" start equals
  // size, and the empty pair found there breaks out. An empty body gives a form without fields.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) {
      if (end == body.size()) break;
      continue;  // "a=1&&b=2": browsers and form encoders tolerate empty pairs
    }
    const size_t eq = pair.find('=');
    auto name = Decode(pair.substr(0, eq));
    auto value = eq == std::string_view::npos ? std::optional<std::string>("") : Decode(pair.substr(eq + 1));
    if (!name || !value || name->empty()) return std::nullopt;
    if (form.fields_.size() >= kMaxFields) return std::nullopt;
    // Names are compared after decoding, so "a" and "%61" count as a repeat.
    if (!form.fields_.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
  }
  return form;
}

const std::string* FormFields::Find(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : &it->second;
}

}  // namespace zv::score
