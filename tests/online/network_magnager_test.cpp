// What the room manager puts on the wire and takes from it without a connection: the list
// encoding of the room messages, player names, and the pictures it agrees to decode.
#include "online/network_magnager.h"

#include <gtest/gtest.h>

#include "online/send_view_enemy_new.h"
#include "core/modules.h"
#include "platform/image/jpeg_codec.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/raw_image.h"

namespace zv {
namespace {

// ImportDataArray joins a list into one text and ExportDataArray cuts it up again, so each row
// runs in both directions. Empty pieces must survive the trip: {"", "Guest", ""} joins to
// ";Guest;" and comes back as three pieces, not one.
TEST(RoomLists, JoinAndSplitKeepEveryPiece) {
  struct Case {
    std::vector<std::string> list;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{{}, ""}, {{"Host"}, "Host"}, {{"Host", "Guest"}, "Host;Guest"},
                                         {{"", "Guest", ""}, ";Guest;"}}) {
    EXPECT_EQ(NetworkMagnager::ImportDataArray(c.list, ";"), c.text);
    // The empty list is only joined, because its text "" is also what a list of one empty piece
    // gives, and the split cannot tell the two apart.
    if (!c.list.empty()) {
      EXPECT_EQ(NetworkMagnager::ExportDataArray(c.text, ";"), c.list) << c.text;
    }
  }
  // The second argument is a set of separator characters, not one separator string: with ";," the
  // text is cut at the semicolon and at the comma.
  EXPECT_EQ(NetworkMagnager::ExportDataArray("a;b,c", ";,"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RoomLists, NamesCannotCarryTheJoiner) {
  struct Case {
    std::string typed, clean;
  };
  for (const Case& c : std::vector<Case>{{"Mia", "Mia"},
                                         {"Mia;Bob", "MiaBob"},
                                         {"  Mia  ", "Mia"},
                                         {"tab\there", "tabhere"},
                                         {" ; ", ""},
                                         {std::string(30, 'x'), std::string(24, 'x')},
                                         // 23 x then a two-byte letter: cut before the letter, not inside it
                                         {std::string(23, 'x') + "é", std::string(23, 'x')}}) {
    EXPECT_EQ(NetworkMagnager::CleanName(c.typed), c.clean) << c.typed;
  }
  // A list of cleaned names splits back into the same names.
  const std::vector<std::string> names = {NetworkMagnager::CleanName("A;B"), NetworkMagnager::CleanName("C")};
  EXPECT_EQ(NetworkMagnager::ExportDataArray(NetworkMagnager::ImportDataArray(names, ";"), ";"), names);
}

TEST(LiveView, PicturesLargerThanTheStreamAreRefusedBeforeDecoding) {
  Engine engine;
  World& world = engine.world();
  GameObject* go = world.CreateGameObject("PreSyncServer(Clone)");
  auto* stream = go->AddComponent<SendViewEnemyNew>();
  stream->myImage = world.CreateGameObject("Live")->AddComponent<RawImage>();
  stream->isWriting = false;
  stream->CallStart();
  Modules::startViewOnline = true;
  // The third argument of Picture is the same for each row, so width and height are the only
  // differences between the encoded pictures.
  auto jpeg = [](int w, int h) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(EncodeJpeg(Picture(w, h, 0x3366CCFFu), &out, &error));
    return out;
  };
  struct Case {
    std::vector<uint8_t> bytes;
    bool shown;
  };
  // 60 by 80 is accepted, and one pixel more in either direction is refused, which checks the two
  // limits apart from each other. The last row is three bytes that hold no picture.
  for (const Case& c : std::vector<Case>{{jpeg(60, 80), true}, {jpeg(61, 80), false}, {jpeg(60, 81), false},
                                         {jpeg(800, 600), false}, {{0xFF, 0xD8, 0x00}, false}}) {
    EXPECT_EQ(stream->ReadView(c.bytes), c.shown) << c.bytes.size();
  }
  // One row of five is shown. The broken bytes count as refused too, and the width is still the
  // first row's 60 because the 800 by 600 picture never reached receiveImage.
  EXPECT_EQ(stream->shownPictures, 1);
  EXPECT_EQ(stream->refusedPictures, 4);
  EXPECT_EQ(stream->receiveImage.width, 60);
  EXPECT_EQ(stream->myImage->texture, stream->TextureName());
  // The flag is global and outlives this test's engine, so it is put back for the tests that
  // follow.
  Modules::startViewOnline = false;
}

}  // namespace
}  // namespace zv
