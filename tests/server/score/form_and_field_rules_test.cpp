/*
 * Checks the two steps a request body passes through: FormFields splits and decodes it into named
 * values, and FieldRules accepts or refuses single values.
 */
#include <gtest/gtest.h>

#include "score/field_rules.h"
#include "score/form_fields.h"

#include <string>
#include <vector>

namespace zv::score {
namespace {

TEST(FormFields, DecodesTheWayFormEncodersWrite) {
  const auto form = FormFields::Parse("name=Zo%C3%AB+Li&avatar=https%3A%2F%2Fx.org%2Fa.png&empty=&flag&&score=12");
  ASSERT_TRUE(form);
  EXPECT_EQ(*form->Find("name"), "Zo\xC3\xAB Li");
  EXPECT_EQ(*form->Find("avatar"), "https://x.org/a.png");
  EXPECT_EQ(*form->Find("empty"), "");
  // A name without "=" and one with nothing after it both give an empty value, while an absent
  // name gives nullptr.
  EXPECT_EQ(*form->Find("flag"), "");
  EXPECT_EQ(*form->Find("score"), "12");
  EXPECT_EQ(form->Find("missing"), nullptr);
  EXPECT_TRUE(FormFields::Parse(""));
}

TEST(FormFields, RefusesBodiesThatAreNotOneCleanForm) {
  std::string many;
  // The "<=" makes one field more than the limit.
  for (size_t i = 0; i <= FormFields::kMaxFields; ++i) many += "f" + std::to_string(i) + "=1&";
  // Names are compared after decoding, so "%3D" twice is a duplicate just like "a" twice.
  for (const std::string& body : std::vector<std::string>{"a=%zz", "a=%4", "a=1%", "a=1&a=2", "=1", "%3D=1&%3D=2", many}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(FormFields::Parse(body));
  }
  // A %-escaped separator is data, not a separator.
  const auto form = FormFields::Parse("name=a%26b%3Dc");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->size(), 1u);
  EXPECT_EQ(*form->Find("name"), "a&b=c");
}

TEST(FieldRules, NamesMustBeStrictUtf8) {
  const char* const refused[] = {
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xBB",      // overlong ";"
      "\xED\xA0\x80",      // a UTF-16 surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "ab\xE2\x82",        // cut short
      "\x80",
  };
  for (const char* raw : refused) EXPECT_FALSE(FieldRules::CleanName(raw)) << raw;
  EXPECT_EQ(FieldRules::CleanName("\xF0\x9F\x8F\x83 Run"), "\xF0\x9F\x8F\x83 Run");
}

TEST(FieldRules, CountryCodesAndNumbers) {
  EXPECT_EQ(FieldRules::CountryCode("Null"), "Null");
  // Codes are upper-cased, but "Null" is accepted in exactly that spelling.
  EXPECT_EQ(FieldRules::CountryCode("vn"), "VN");
  for (const char* bad : {"", "null", "V", "VNM", "V;", "V\n", "12"}) EXPECT_FALSE(FieldRules::CountryCode(bad)) << bad;

  EXPECT_EQ(FieldRules::Decimal("0"), 0);
  // Ten digits is the longest accepted number; it exceeds 32 bits, so the result must be 64-bit.
  EXPECT_EQ(FieldRules::Decimal("9999999999"), 9999999999LL);
  for (const char* bad : {"", "+1", "-1", " 1", "1 ", "0x10", "12345678901"}) EXPECT_FALSE(FieldRules::Decimal(bad)) << bad;
}

}  // namespace
}  // namespace zv::score
