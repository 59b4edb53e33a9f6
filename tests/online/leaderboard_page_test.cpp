// The leaderboard page's boards from list answers: numbering across empty lines, the row
// colours, avatars that arrive or not, "null" keeping the loading indicator, and the double
// coins being saved with the payment.
#include "online_fixture.h"
#include "board_fixture.h"
#include "online/avatar_picture.h"
#include "online/page_achievement.h"
#include "platform/image/png_codec.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Drives the leaderboard page through its whole opening and reads back the rows it built. The
// fixture hangs a page with three dressed tabs under one root; a test scripts the server's
// answers, opens the page and compares what the tabs hold. Answers have to be scripted before
// OpenAndSettle, because that call starts the upload and the list requests. The coin test calls
// CallStart itself and checks the page without waiting for the lists, and the avatar crop is
// tested as a plain function on pictures.
class LeaderboardPage : public test::OnlineRig {
 protected:
  void SetUp() override {
    OnlineRig::SetUp();
    World& world = engine.world();
    GameObject* root = world.CreateGameObject("Achievement");
    Modules::containAchievement = root;
    page = world.CreateGameObject("MainCamera", root->transform())->AddComponent<PageAchievement>();
    for (PageAchievement::Tab* tab : {&page->country, &page->world, &page->multiplayer})
      test::DressBoard(world, *tab, page->gameObject()->transform());
    Modules::fbName = "Me";
  }
  static std::vector<test::BoardRow> Rows(const PageAchievement::Tab& tab) { return test::RowsOf(tab); }
  void OpenAndSettle() {
    page->CallStart();
    // A finished upload alone is not enough: list requests may still be pending, or a call may be
    // scheduled but not yet made, so the three conditions must hold together. A timeout ends only
    // this helper, so a calling test still reaches its own cleanup.
    ASSERT_TRUE(RunUntil([&] { return page->uploadEnded() && page->pending() == 0 && !page->IsInvoking(); }));
    Frames(2);
  }

  static constexpr glm::vec4 kPlain = test::kPlainRow;
  PageAchievement* page = nullptr;
};

TEST_F(LeaderboardPage, RowsAreNumberedAcrossEmptyLinesAndShowTheirAvatars) {
  test::ScriptServer& web = StartWeb();
  web.Answer("PostScoreZV", "Done");
  httplib::Server pictures;
  pictures.Get("/face.png", [](const httplib::Request&, httplib::Response& res) {
    std::vector<uint8_t> png;
    std::string error;
    EncodePng(Picture(300, 200, 0x3080FFFFu), &png, &error);
    res.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  // One request per connection: no worker is left waiting on an idle kept-alive connection when
  // the server is stopped.
  pictures.set_keep_alive_max_count(1);
  // Bound before the thread starts, so the port is known for the link and the page cannot ask
  // before the socket exists.
  const int port = pictures.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { pictures.listen_after_bind(); });
  const std::string face = "http://127.0.0.1:" + std::to_string(port) + "/face.png";
  web.Answer("GetScoreCountryZV", "Ana;" + face + ";900\n\nBo;Null;500\nCy;Null;40");
  web.Answer("GetDataMultiplayerZV", "null");
  web.Answer("GetScoreZV", "");
  OpenAndSettle();
  // listen_after_bind blocks until stop, so stop comes before join. Both come before the
  // assertions: a fatal one returns from the test, and destroying a thread that is still joinable
  // ends the process.
  pictures.stop();
  serving.join();

  const auto rows = Rows(page->country);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].index, "1");
  EXPECT_EQ(rows[1].index, "3") << "the empty line keeps its place";
  EXPECT_EQ(rows[2].index, "4");
  EXPECT_EQ(rows[1].name, "Bo");
  EXPECT_EQ(rows[1].score, "500");
  // The shade follows the printed number, not the row's position: 1 and 3 are plain, 4 takes the
  // list colour. Counted by position, Bo as second row would be shaded and Cy as third would not.
  EXPECT_EQ(rows[0].colour, kPlain);
  EXPECT_EQ(rows[1].colour, kPlain) << "coloured by its number, 3";
  EXPECT_EQ(rows[2].colour, page->colorListLine);
  EXPECT_EQ(rows[0].indexColour, page->colorRank[0]);
  EXPECT_EQ(rows[2].indexColour, test::kPlainIndex) << "place 4 keeps the template's colour, not place 1's";
  EXPECT_EQ(rows[1].avatar, "Icons/AvatarNull") << "a Null link keeps the placeholder";
  ASSERT_NE(rows[0].avatar, "Icons/AvatarNull");
  // The row holds a texture name, resolved here through the global library. The served picture is
  // 300x200, over 128 on both sides, so it ends up 128x128.
  const NamedTexture* texture = TextureLibrary::Global().Find(rows[0].avatar);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->texture->width(), 128);
  EXPECT_EQ(texture->texture->height(), 128);
  EXPECT_FALSE(page->country.panelLoading->activeSelf());
  // "null" and an empty answer: no board, the indicator goes on.
  for (const PageAchievement::Tab* tab : {&page->multiplayer, &page->world}) {
    EXPECT_EQ(tab->panelTop, nullptr);
    EXPECT_TRUE(tab->panelLoading->activeSelf());
  }
}

TEST_F(LeaderboardPage, AFailedUploadStillBringsTheBoards) {
  test::ScriptServer& web = StartWeb();
  web.Answer("PostScoreZV", "Error: storage failed");
  web.Answer("GetScoreCountryZV", "Ana;Null;900");
  web.Answer("GetDataMultiplayerZV", "Bo;Null;7");
  web.Answer("GetScoreZV", "Cy;Null;1200\nAna;Null;900");
  OpenAndSettle();
  EXPECT_FALSE(page->statusPost);
  EXPECT_EQ(Rows(page->country).size(), 1u);
  EXPECT_EQ(Rows(page->multiplayer).size(), 1u);
  EXPECT_EQ(Rows(page->world).size(), 2u);
}

TEST_F(LeaderboardPage, AvatarsShowTheirLowerLeftCornerAtMost128Square) {
  struct Case {
    int w, h;
    int outW, outH;
  };
  // Each side is cut to 128 on its own and nothing is scaled: 100x300 keeps its width and becomes
  // 100x128, and 64x64 stays whole.
  for (const Case c : {Case{300, 200, 128, 128}, Case{64, 64, 64, 64}, Case{100, 300, 100, 128}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Picture picture(c.w, c.h, 0x000000FFu);
    // Paint the picture's lower-left pixel and the one just outside the kept square.
    picture.SetPixel(0, c.h - 1, 255, 0, 0);
    // For a height of 200 the kept rows are 72 to 199 and the green pixel lies on row 71; for 300
    // they are 172 to 299 and it lies on 171. A height of 64 has no row to cut, and the index
    // would be negative.
    if (c.h > 128) picture.SetPixel(0, c.h - 129, 0, 255, 0);
    const Picture face = AvatarPicture::LowerLeft(picture);
    ASSERT_EQ(face.width, c.outW);
    ASSERT_EQ(face.height, c.outH);
    EXPECT_EQ(face.Pixel(0, face.height - 1)[0], 255) << "the lower-left corner is kept";
    for (int y = 0; y < face.height; ++y) EXPECT_NE(face.Pixel(0, y)[1], 255) << "a row above the square slipped in";
  }
}

TEST_F(LeaderboardPage, TheDoubleCoinsArePaidOnceAndSaved) {
  GameObject* button = engine.world().CreateGameObject("ButtonDoubleCoin", page->gameObject()->transform());
  page->doubleCoin = button->AddComponent<Button>();
  Modules::totalCoin = 1000;
  Modules::coinPlayer = 250;
  // The coins and the flag are set before CallStart, after which the button is expected to be
  // live.
  Modules::showScorePlay = true;
  page->CallStart();
  EXPECT_TRUE(page->doubleCoin->interactable);
  page->CallReward(false);
  EXPECT_EQ(Modules::totalCoin, 1000) << "a video not watched to the end pays nothing";
  page->CallReward(true);
  // The second call repeats a finished video: 1000 + 250 gives 1250 once, where a second payment
  // would give 1500.
  page->CallReward(true);
  EXPECT_EQ(Modules::totalCoin, 1250);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "1250");
  EXPECT_FALSE(page->doubleCoin->interactable);
}

}  // namespace
}  // namespace zv
