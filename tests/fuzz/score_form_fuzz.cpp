// Request bodies reach the score server from anyone: the form decoder and every field rule
// must accept or refuse any bytes, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "score/field_rules.h"
#include "score/form_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  using zv::score::FieldRules;
  auto checkField = [](std::string_view raw) {
    FieldRules::CleanName(raw);
    FieldRules::CleanAvatarLink(raw);
    FieldRules::CountryCode(raw);
    FieldRules::Decimal(raw);
    FieldRules::IsDeviceId(raw);
  };
  checkField(body);
  if (auto form = zv::score::FormFields::Parse(body)) {
    for (const char* name : {"idUser", "name", "avatar", "country", "score", "table", "limit"})
      if (const std::string* value = form->Find(name)) checkField(*value);
  }
  return 0;
}
