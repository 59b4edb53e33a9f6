/*
 * Checks that ConfigTextGuard refuses text that is nested too deeply or is too large, naming the
 * file and, for nesting, the line, while leaving ordinary files alone. Inputs are built with
 * Repeat, so the hostile shapes stay short to write.
 */
#include "platform/storage/config_text_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

constexpr int kDeep = 10'000;

TEST(ConfigTextGuard, RefusesEveryKindOfDeepNestingWithItsLine) {
  // The last case repeats only kDeep / 2 times because each "{a.a=" adds two levels, one for the
  // brace and one for the dot.
  const std::pair<const char*, std::string> cases[] = {
      {"arrays", "x = " + Repeat("[", kDeep) + Repeat("]", kDeep) + "\n"},
      {"inline tables", "x = " + Repeat("{a=", kDeep) + "1" + Repeat("}", kDeep) + "\n"},
      {"dotted key", "a" + Repeat(".a", kDeep) + " = 1\n"},
      {"table header", "[a" + Repeat(".a", kDeep) + "]\nx = 1\n"},
      {"dotted keys in inline tables", "x = " + Repeat("{a.a=", kDeep / 2) + "1" + Repeat("}", kDeep / 2) + "\n"},
  };
  for (const auto& [name, body] : cases) {
    const std::string problem = ConfigTextGuard::Problem("# settings\n[servers]\n" + body, "deep.toml");
    EXPECT_NE(problem.find("deep.toml:3: nested more than"), std::string::npos) << name << ": " << problem;
  }
}

TEST(ConfigTextGuard, AcceptsOrdinaryFilesAndBracketsInStringsOrComments) {
  // Brackets inside strings and comments must not count as nesting. The triple-quoted case also
  // repeats an escaped quote, which must not be taken for the end of the string.
  const std::string cases[] = {
      "[server]\nport = 8600\nhost = \"127.0.0.1\"\n",
      "x = [[1, 2], [3]]\n[a.b.c]\nd.e = { f = [1, { g = 2 }] }\nempty = {}\n",
      "x = \"" + Repeat("[{", kDeep) + "\"\n",
      "x = '" + Repeat("[", kDeep) + "'\n",
      "x = \"\"\"\n" + Repeat("[{.\\\"", kDeep) + "\n\"\"\"\n",
      "x = '''" + Repeat("{.", kDeep) + "'''\n",
      "# " + Repeat("[", kDeep) + "\nx = 1 # " + Repeat("{", kDeep) + "\n",
      "version = 1.5\nwhen = 2026-12-23T10:00:00.5Z\n",
  };
  for (const std::string& text : cases) EXPECT_EQ(ConfigTextGuard::Problem(text, "ok.toml"), "") << text.substr(0, 60);
}

TEST(ConfigTextGuard, RefusesOversizedFiles) {
  // The line is 34 bytes with its newline, so 10,000 of them make the 340000 bytes expected in the
  // message.
  const std::string big = Repeat("# padding padding padding padding\n", 10'000);
  EXPECT_NE(ConfigTextGuard::Problem(big, "big.toml").find("big.toml: 340000 bytes is too large"), std::string::npos);
  // The limit is inclusive: a size of exactly kMaxBytes is not refused.
  EXPECT_EQ(ConfigTextGuard::SizeProblem(ConfigTextGuard::kMaxBytes, "f"), "");
}

}  // namespace
}  // namespace zv
