#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zv::score {

// The fields of one URL-encoded form body. The body is decoded here rather than by the HTTP
// library so that query-string fields can never mix into a form, a field sent twice is a
// malformed request instead of "whichever copy wins", and a bad %-escape is refused.
class FormFields {
 public:
  static constexpr size_t kMaxFields = 32;

  // nullopt for a body that is not a well-formed form: a bad %-escape, an empty or repeated
  // field name, or more than kMaxFields fields.
  static std::optional<FormFields> Parse(std::string_view body);

  // nullptr when the field was not sent.
  const std::string* Find(const std::string& name) const;
  size_t size() const { return fields_.size(); }

 private:
  std::unordered_map<std::string, std::string> fields_;
};

}  // namespace zv::score
