/*
 * Checks which addresses UrlOpener accepts and how it hands one to the external program. A small
 * shell script stands in for the real opener and records its arguments in a file, which the test
 * then waits for and reads back.
 */
#include "platform/device/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../storage/temp_dir.h"

namespace zv {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(UrlOpener, PassesOnlyWebAddresses) {
  const struct {
    const char* url;
    bool web;
  } cases[] = {
      {"https://zelvoran.example/privacy", true},
      {"HTTP://127.0.0.1:8600/Others/PrivacyPolicy.html", true},
      {"https://example.org/p?lang=ja#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://user@evil.example/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm", false},
      {"--help", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
}

// The opener gets the address as its one argument, untouched by any shell.
TEST(UrlOpener, StartsTheOpenerWithTheAddressAsItsArgument) {
  TempDir dir;
  const std::filesystem::path seen = dir / "seen.txt";
  // The script writes to a .part file and renames it, so the wait loop below cannot find seen.txt
  // half written.
  WriteFile(dir / "opener.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + seen.string() + ".part'\nmv '" +
                                   seen.string() + ".part' '" + seen.string() + "'\n");
  chmod((dir / "opener.sh").c_str(), 0700);
  const std::string saved = UrlOpener::program;
  // The program setting is static and shared with other tests. The checks before it is restored
  // are EXPECTs, so a failed one still reaches the restore.
  UrlOpener::program = (dir / "opener.sh").string();
  const std::string url = "https://example.org/p;$(touch%20" + (dir / "owned").string() + ")&x=`id`";
  std::string error;
  EXPECT_TRUE(UrlOpener::Open(url, &error)) << error;
  EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd", &error));
  EXPECT_NE(error.find("not an http(s) address"), std::string::npos) << error;
  UrlOpener::program = saved;

  // Open may return before the script has finished, so poll for up to about 2 seconds (200 waits
  // of 10 ms).
  for (int i = 0; i < 200 && !std::filesystem::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string text;
  if (FILE* f = std::fopen(seen.c_str(), "r")) {
    char buf[1024];
    text.assign(buf, std::fread(buf, 1, sizeof buf, f));
    std::fclose(f);
  }
  // The leading 1 is the script's argument count. Splitting or expansion by a shell would change
  // the count or the text.
  EXPECT_EQ(text, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(dir / "owned"));
}

}  // namespace
}  // namespace zv
