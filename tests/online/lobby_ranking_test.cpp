// The lobby's ranking tab against the real score server: the upload goes first, then the race
// ranking comes down as a board, fresh at every opening; an empty or failed answer says so
// instead of a board, and a closed lobby takes no late answer.
#include "board_fixture.h"
#include "online_fixture.h"
#include "localisation/all_languages.h"
#include "online/message_network.h"
#include "online/player_name.h"
#include "online/score_protocol.h"

namespace zv {
namespace {

// Plays the lobby's ranking tab from button press to finished board. Upload puts other players on
// the server directly, while OpenRanking makes the lobby send its own upload and then fetch the
// list, which Names reads back from the built rows. The server address must be set up first, by
// the real server, a scripted one or a dead port, since both helpers go through it. Progress
// happens only while RunUntil turns frames.
class LobbyRanking : public test::OnlineRig {
 protected:
  void SetUp() override {
    OnlineRig::SetUp();
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    GameObject* box = world.CreateGameObject("NetworkBox");
    lobby = box->AddComponent<MessageNetwork>();
    lobby->panelNetwork = world.CreateGameObject("PanelNetwork", box->transform());
    lobby->panelRanking = world.CreateGameObject("PanelRanking", box->transform());
    test::DressBoard(world, lobby->multiPlayer, lobby->panelRanking->transform());
    // The lobby's own fields point at the board's objects, so hiding one hides the other.
    // DressBoard has to run first because parentList is read from its result, and panelLoading is
    // replaced only afterwards.
    lobby->contentFullB = lobby->multiPlayer.parentList;
    lobby->loadingTextB = world.CreateGameObject("LoadingTextB", lobby->panelRanking->transform());
    lobby->multiPlayer.panelLoading = lobby->loadingTextB;
    lobby->textRankingState = world.CreateGameObject("State", lobby->panelRanking->transform())->AddComponent<Text>();
  }
  // Another player's upload, straight to the server.
  void Upload(const std::string& id, const std::string& name, int wins) {
    // The score is the same 100 for each uploaded player, so the order on the board comes from the
    // wins. Uploading again under a known id updates that player instead of adding one.
    auto request = client->PostForm(Modules::linkPost, ScoreProtocol::UploadForm(id, name, "", 100.0f, "Null",
                                                                                   RaceTallies{wins, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return request->isDone(); }));
    ASSERT_EQ(request->body(), "Done");
  }
  // Opens the tab and waits for its answer.
  void OpenRanking() {
    lobby->ButtonRanking();
    // Checked before a frame has run: the button itself must switch the loading text on.
    EXPECT_TRUE(lobby->loadingTextB->activeSelf());
    // The scheduled PostDataMultiplayer call is watched too, as between the end of the upload and
    // that call nothing is pending yet.
    ASSERT_TRUE(RunUntil([&] {
      return lobby->uploadEnded() && lobby->pendingRanking() == 0 && !lobby->IsInvoking("PostDataMultiplayer");
    }));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Number and name are joined so that one comparison checks both the places and the order.
    for (const test::BoardRow& row : test::RowsOf(lobby->multiPlayer)) names.push_back(row.index + " " + row.name);
    return names;
  }

  MessageNetwork* lobby = nullptr;
};

TEST_F(LobbyRanking, TheTabUploadsThenShowsTheRaceRankingAndRefreshesAtEveryOpening) {
  StartServer();
  Upload("aa000000000000000000000000000001", "Dalia", 9);
  Upload("aa000000000000000000000000000002", "Bo", 4);
  ASSERT_TRUE(PlayerName::Choose("Mia Runner"));
  // Six wins put the player between Dalia's 9 and Bo's 4, so second place shows that the upload
  // reached the server before the list was asked for.
  Modules::winNow = 6;
  OpenRanking();
  EXPECT_EQ(Modules::winNow, 0) << "the tab's upload carried the races";
  EXPECT_EQ(Names(), (std::vector<std::string>{"1 Dalia", "2 Mia Runner", "3 Bo"}));
  const auto rows = test::RowsOf(lobby->multiPlayer);
  EXPECT_EQ(rows[0].indexColour, RankingBoard::kRank[0]);
  EXPECT_EQ(rows[1].colour, RankingBoard::kListLine);
  EXPECT_TRUE(lobby->contentFullB->activeSelf());
  EXPECT_FALSE(lobby->loadingTextB->activeSelf());
  EXPECT_FALSE(lobby->textRankingState->gameObject()->activeSelf());

  // Bo goes from 4 to 20 wins and passes Dalia's 9; the board still has three rows, so the old
  // ones were replaced and not added to.
  Upload("aa000000000000000000000000000002", "Bo", 20);
  OpenRanking();
  EXPECT_EQ(Names(), (std::vector<std::string>{"1 Bo", "2 Dalia", "3 Mia Runner"}));

  // Closed on the ranking tab and opened again: the ranking is fetched afresh.
  lobby->ButtonCloseBox();
  Upload("aa000000000000000000000000000003", "Cy", 50);
  lobby->CallStart();
  // The first two conditions can already hold from the previous opening, so the wait also asks for
  // the fourth row, which only a fresh list can bring.
  ASSERT_TRUE(RunUntil([&] { return lobby->uploadEnded() && lobby->pendingRanking() == 0 && Names().size() == 4; }));
  EXPECT_EQ(Names().front(), "1 Cy");
}

TEST_F(LobbyRanking, AnEmptyOrFailedAnswerSaysWhyInsteadOfABoard) {
  Modules::indexLanguage = 6;  // Arabic
  struct Case {
    const char* what;
    bool serverUp;
    const AllLanguages::Texts* said;
  };
  // Both cases run on the same lobby: the second opening must turn the loading text on again and
  // replace the error left by the first.
  for (const Case& c : {Case{"no server", false, &AllLanguages::rankingError},
                        Case{"nobody ranked", true, &AllLanguages::rankingEmpty}}) {
    SCOPED_TRACE(c.what);
    if (c.serverUp) {
      StartWeb().Answer("PostScoreZV", "Done");
      web->Answer("GetDataMultiplayerZV", "null");
    } else {
      PointAt("http://127.0.0.1:1");  // nothing listens there
    }
    OpenRanking();
    EXPECT_EQ(lobby->multiPlayer.panelTop, nullptr);
    EXPECT_FALSE(lobby->loadingTextB->activeSelf());
    EXPECT_FALSE(lobby->contentFullB->activeSelf());
    ASSERT_TRUE(lobby->textRankingState->gameObject()->activeSelf());
    EXPECT_EQ(lobby->textRankingState->text, AllLanguages::Get(*c.said, 6));
  }
}

TEST_F(LobbyRanking, AClosedLobbyTakesNoLateAnswer) {
  test::ScriptServer& slow = StartWeb();
  slow.Answer("PostScoreZV", "Done");
  slow.Answer("GetDataMultiplayerZV", "Ana;Null;3");
  slow.SetDelay(std::chrono::milliseconds(300));
  lobby->ButtonRanking();
  // Closed with no frame in between, while the upload's answer is still held back by the delay.
  lobby->ButtonCloseBox();
  // An upload and a list at 300 ms each would take about 600 ms, so 1200 ms of frames leaves room
  // for a late answer to show itself.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
  RunUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(lobby->multiPlayer.panelTop, nullptr);
  EXPECT_EQ(lobby->pendingRanking(), 0u);
  EXPECT_TRUE(slow.Forms("GetDataMultiplayerZV").empty()) << "the list is not even asked for";
}

}  // namespace
}  // namespace zv
