// The display name: the rules a typed name must pass, a picked name kept across a restart and
// carried by the uploads and the race rooms, and the dialog that asks for it once.
#include "online/player_name.h"

#include "online_fixture.h"
#include "localisation/all_languages.h"
#include "online/message_network.h"
#include "online/message_player_name.h"
#include "online/network_magnager.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Check returns a reason rather than a plain yes or no, because the dialog picks its message by
// it. Each row therefore breaks one rule alone.
TEST(PlayerNameRules, ATypedNameIsRefusedForItsOwnReason) {
  using R = PlayerName::Refusal;
  struct Case {
    std::string typed;
    R refusal;
  };
  // 24 bytes is the longest name that passes, so the rows test 24 and 25. The limit counts UTF-8
  // bytes, not letters, which is why 13 two-byte letters are already too long.
  const std::string longest(24, 'x');
  for (const Case& c : std::vector<Case>{{"  Mia Runner  ", R::None},
                                         {longest, R::None},
                                         {"   ", R::Empty},
                                         {"", R::Empty},
                                         {longest + "x", R::TooLong},
                                         {"ÅÅÅÅÅÅÅÅÅÅÅÅÅ", R::TooLong},  // 13 letters, 26 bytes
                                         {"Mia;Bo", R::Joiner},
                                         {"Mia\nBo", R::LineBreak},
                                         {"Mia\rBo", R::LineBreak},
                                         {"Mia\x01", R::LineBreak}}) {
    EXPECT_EQ(PlayerName::Check(c.typed), c.refusal) << "[" << c.typed << "]";
  }
  // 28 bytes are typed but 24 remain after trimming, so the length has to be measured on the
  // trimmed name.
  EXPECT_EQ(PlayerName::Check("  " + longest + "  "), R::None) << "the spaces at the ends do not count";
}

class PlayerNameOnDevice : public test::OnlineRig {
 protected:
  // Closing the store and restoring the defaults clears what is in memory, so whatever a test
  // finds afterwards was read back from the device. The defaults also replace the server links, so
  // they are pointed at the running server again.
  void Restart() {
    SaveLoadData::Close();
    Modules::RestoreDefaults();
    Modules::LoadDataSave(SystemLanguage{});
    if (server) PointAt(server->base());
  }
};

TEST_F(PlayerNameOnDevice, APickedNameSurvivesARestartAndIsWhatTheUploadAndTheRoomsCarry) {
  StartServer();
  Restart();
  // The expected fallback is worked out from the same device id that the fixture set, so the check
  // does not depend on how the name is built.
  const std::string madeUp = PlayerName::FromDeviceId(test::kDeviceId);
  EXPECT_EQ(Modules::fbName, madeUp) << "until a name is picked";
  EXPECT_FALSE(PlayerName::Chosen());

  ASSERT_TRUE(PlayerName::Choose("  Mia Runner "));
  Restart();
  EXPECT_TRUE(PlayerName::Chosen());
  EXPECT_EQ(Modules::fbName, "Mia Runner");
  EXPECT_EQ(Modules::namePlayOnline, "Mia Runner") << "the rooms know the player by it, spaces and all";
  EXPECT_EQ(NetworkMagnager::CleanName(Modules::namePlayOnline), "Mia Runner");

  // A bad name changes nothing, in memory or on disk.
  EXPECT_FALSE(PlayerName::Choose("Eve;Null;99999"));
  // The server's lists put a semicolon between fields and a line break between rows, so a name
  // with either one is refused whole instead of being cleaned.
  EXPECT_FALSE(PlayerName::Choose("Eve\nForged"));
  EXPECT_EQ(Modules::fbName, "Mia Runner");
  // The check above covers memory only. Reading the record again shows that the refused names were
  // not written either.
  Restart();
  EXPECT_EQ(Modules::fbName, "Mia Runner");

  // The upload carries it: the server's race ranking lists it.
  Modules::winNow = 2;
  // The routine reports through these two pointers. The wait is on ended, because stored stays
  // false when an upload fails and waiting on it would use up the full ten seconds.
  bool stored = false, ended = false;
  engine.world().CreateGameObject("Uploader")->AddComponent<MessageNetwork>()->StartCoroutine(
      PostScoreRoutine(&stored, &ended, 0.1f, 10.0f));
  ASSERT_TRUE(RunUntil([&] { return ended; }));
  ASSERT_TRUE(stored);
  auto list = client->PostForm(Modules::linkGetDataMultiplayer, ScoreProtocol::ListForm());
  ASSERT_TRUE(RunUntil([&] { return list->isDone(); }));
  // A row is name, avatar and score, and in this list the score is the number of wins: winNow was
  // 2 when the upload left.
  EXPECT_EQ(list->body(), "Mia Runner;Null;2");
}

class NameDialog : public test::OnlineRig {
 protected:
  void SetUp() override {
    OnlineRig::SetUp();
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    GameObject* go = world.CreateGameObject("PlayerNameBox");
    box = go->AddComponent<MessagePlayerName>();
    auto* field = world.CreateGameObject("InputName", go->transform())->AddComponent<InputField>();
    field->textComponent = world.CreateGameObject("Text", field->gameObject()->transform())->AddComponent<Text>();
    Text* hint = world.CreateGameObject("Placeholder", field->gameObject()->transform())->AddComponent<Text>();
    field->placeholder = hint;
    box->inputName = field;
    box->placeholderName = hint;
    box->textReason = world.CreateGameObject("TextReason", go->transform())->AddComponent<Text>();
    box->butSave = world.CreateGameObject("ButtonSave", go->transform())->AddComponent<Button>();
    // The dialog starts hidden, so a later Shown() proves that the lobby or the settings opened
    // it.
    go->SetActive(false);
    lobby = world.CreateGameObject("NetworkBox")->AddComponent<MessageNetwork>();
  }
  // CheckTyped is called by hand after the text is set, so the tests do not depend on the field
  // reporting its own change.
  void Type(const std::string& text) {
    box->inputName->SetText(text);
    box->CheckTyped();
  }
  bool Shown() const { return box->gameObject()->activeSelf(); }

  MessagePlayerName* box = nullptr;
  MessageNetwork* lobby = nullptr;
};

TEST_F(NameDialog, TheLobbyAsksOnceAndARefusedNameSaysWhyInThePlayersLanguage) {
  Modules::indexLanguage = 6;  // Arabic
  // The lobby's start is called directly, which lets a test open the lobby as often as it needs.
  lobby->CallStart();
  ASSERT_TRUE(Shown()) << "the first opening of the lobby asks";
  EXPECT_EQ(box->placeholderName->text, PlayerName::FromDeviceId(test::kDeviceId));
  EXPECT_TRUE(box->inputName->isFocused()) << "the keyboard types into it at once";

  Type("Mia;Bo");
  EXPECT_EQ(box->textReason->text, AllLanguages::Get(AllLanguages::lobbyNoJoiner, 6)) << "said while typing";
  EXPECT_FALSE(box->butSave->interactable);
  // This call goes past the button and its interactable flag, so the save itself has to check the
  // name again and leave the dialog open.
  box->ButtonSaveClick();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(PlayerName::Chosen());

  // An empty line is treated differently by the two steps: typing gives no reason, and only the
  // attempt to save does.
  Type("");
  EXPECT_EQ(box->textReason->text, "") << "an empty line is where every name starts";
  box->ButtonSaveClick();
  EXPECT_EQ(box->textReason->text, AllLanguages::Get(AllLanguages::nameEmpty, 6));
  EXPECT_TRUE(Shown());

  Type("ميا");
  EXPECT_TRUE(box->butSave->interactable);
  box->ButtonSaveClick();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Modules::fbName, "ميا");
  // Read straight from the store, which shows that the save reached it and did not stop at
  // Modules::fbName.
  EXPECT_EQ(SaveLoadData::LoadData(PlayerName::kKey, true), "ميا");

  lobby->CallStart();
  EXPECT_FALSE(Shown()) << "asked once";
}

TEST_F(NameDialog, ClosingTheQuestionKeepsTheMadeUpNameAndIsNotAskedAgain) {
  lobby->CallStart();
  ASSERT_TRUE(Shown());
  box->ButtonCloseClick();
  EXPECT_FALSE(Shown());
  lobby->CallStart();
  EXPECT_FALSE(Shown());
  // That the question was asked is remembered apart from whether a name was chosen: closing the
  // dialog settles the first and leaves the second false.
  EXPECT_FALSE(PlayerName::Chosen());
  // The settings still open it, with the line empty for a new name.
  ASSERT_TRUE(MessagePlayerName::Open(engine.world()));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(box->inputName->text(), "");
}

}  // namespace
}  // namespace zv
