/*
 * Saves a window's size and full-screen flag to a JSON file and loads them back, giving no
 * placement when the file is absent, malformed or holds unusable sizes.
 */
#include "platform/window/window_placement.h"

#include <gtest/gtest.h>

#include "../storage/temp_dir.h"

namespace zv {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(WindowPlacement, KeepsSizeAndFullScreenAcrossLaunches) {
  TempDir dir;
  EXPECT_FALSE(WindowPlacement::Load(dir / "window.json")) << "a first launch has none";
  WindowPlacement placement{1280, 720, true};
  ASSERT_TRUE(placement.Save(dir / "window.json"));
  const auto back = WindowPlacement::Load(dir / "window.json");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 1280);
  EXPECT_EQ(back->height, 720);
  EXPECT_TRUE(back->fullscreen);
}

TEST(WindowPlacement, IgnoresFilesItCannotTrust) {
  // In order: empty text, JSON cut short, a list instead of an object, a word for a number, a zero
  // width and an excessive height.
  for (const char* text : {"", "{\"width\":", "[1,2]", "{\"width\":\"wide\",\"height\":800}",
                           "{\"width\":0,\"height\":800}", "{\"width\":480,\"height\":99999}"}) {
    TempDir dir;
    WriteFile(dir / "window.json", text);
    EXPECT_FALSE(WindowPlacement::Load(dir / "window.json")) << text;
  }
}

}  // namespace
}  // namespace zv
