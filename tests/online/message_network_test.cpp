// The lobby's name checks and its notices, on a device of its own.
#include "online/message_network.h"

#include <gtest/gtest.h>

#include <set>

#include "../progression/save_fixture.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "online/player_name.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Types names into the lobby's fields and checks what it accepts, shows and stores. The fixture
// builds the lobby by hand on an engine that stands on the save fixture, so Restart can reload the
// saved values while the same lobby object lives on. CheckAndSavePlay is the way in for the name
// tests; its outcome is read from the return value, the field colours, the notice text and the
// reloaded Modules values. The refusal notices need only the language index.
class Lobby : public testing_support::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    Start();
    engine = std::make_unique<Engine>();
    World& world = engine->world();
    World::LifecycleBatch batch(world);
    GameObject* box = world.CreateGameObject("NetworkBox");
    lobby = box->AddComponent<MessageNetwork>();
    lobby->inputNamePlay = Field(world, "InputNamePlay");
    lobby->inputNameRoom = Field(world, "InputNameRoom");
    lobby->quickMessageBox = world.CreateGameObject("QuickMessage", box->transform());
    lobby->textContentMessage = lobby->quickMessageBox->AddComponent<Text>();
  }
  void TearDown() override {
    // The engine goes first, while the save fixture beneath it is still up. The lobby lives in its
    // world, so the raw pointer must not be used after this.
    engine.reset();
    SaveFixture::TearDown();
  }
  InputField* Field(World& world, const char* name) {
    GameObject* go = world.CreateGameObject(name);
    auto* field = go->AddComponent<InputField>();
    field->textComponent = world.CreateGameObject("Text", go->transform())->AddComponent<Text>();
    field->placeholder = world.CreateGameObject("Placeholder", go->transform())->AddComponent<Text>();
    // Grey at 0.6 fails both red checks, which want red above 0.9 and green below 0.3, and passes
    // the later check for red below 0.7.
    field->placeholder->color = {0.6f, 0.6f, 0.6f, 1};
    return field;
  }

  std::unique_ptr<Engine> engine;
  MessageNetwork* lobby = nullptr;
};

TEST_F(Lobby, NamesAreTrimmedAndRefusedWhenEmptyOrHoldingTheJoiner) {
  struct Case {
    std::string typed;
    bool accepted;
    std::string saved;
  };
  for (const Case& c : std::vector<Case>{{"   ", false, ""}, {"", false, ""}, {"Mia;Bob", false, ""}, {"  Mia  ", true, "Mia"}}) {
    Modules::namePlayOnline = "Before";
    // A known name is put in the store first, so a refused name that was saved anyway would show
    // after the Restart.
    Modules::SaveNetworkNamePlay();
    // The colour to go back to is taken while the field is at rest: the 70 frames at the end of a
    // refused case have already restored it.
    lobby->originColorPlay = lobby->inputNamePlay->placeholder->color;
    lobby->inputNamePlay->SetText(c.typed);
    EXPECT_EQ(lobby->CheckAndSavePlay(), c.accepted) << "[" << c.typed << "]";
    Restart();  // what the store holds
    EXPECT_EQ(Modules::namePlayOnline, c.accepted ? c.saved : "Before") << c.typed;
    if (!c.accepted) {
      // Refused: the field shows red for a second.
      const bool joiner = c.typed.find(';') != std::string::npos;
      // A blank name leaves no visible text to colour, so the placeholder turns red; a name with
      // the joiner is visible and turns red itself.
      const glm::vec4 shown = joiner ? lobby->inputNamePlay->textComponent->color : lobby->inputNamePlay->placeholder->color;
      EXPECT_GT(shown.r, 0.9f) << c.typed;
      EXPECT_LT(shown.g, 0.3f) << c.typed;
      // 70 frames of 1/60 s make about 1.17 s, just past the second for which the red stays.
      for (int i = 0; i < 70; ++i) engine->Frame(1.0f / 60.0f);
      EXPECT_LT(lobby->inputNamePlay->placeholder->color.r, 0.7f) << c.typed;  // back to normal
    }
  }
}

TEST_F(Lobby, ARefusalIsToldByItsOwnReasonInThePlayersLanguage) {
  // NoticeFor takes only the code and finds the language here, so the index must match the 6
  // passed to Get below.
  Modules::indexLanguage = 6;  // Arabic
  struct Case {
    net::RefusalCode code;
    const AllLanguages::Texts* text;
  };
  for (const Case& c : std::vector<Case>{{net::RefusalCode::NameTaken, &AllLanguages::lobbyRoomNameTaken},
                                         {net::RefusalCode::NoOpenRoom, &AllLanguages::lobbyNoRoomFound},
                                         {net::RefusalCode::RoomClosed, &AllLanguages::lobbyRaceStarted},
                                         {net::RefusalCode::RoomFull, &AllLanguages::lobbyRoomFull},
                                         {net::RefusalCode::NoSuchRoom, &AllLanguages::lobbyRoomGone}}) {
    EXPECT_EQ(MessageNetwork::NoticeFor(c.code), AllLanguages::Get(*c.text, 6));
  }
  // Each reason reads differently: no refusal passes for another.
  std::set<std::string> distinct;
  // The loop above would still pass if two entries of the text table had the same words; the set
  // would then hold fewer than five.
  for (auto code : {net::RefusalCode::NameTaken, net::RefusalCode::NoOpenRoom, net::RefusalCode::RoomClosed,
                    net::RefusalCode::RoomFull, net::RefusalCode::NoSuchRoom})
    distinct.insert(MessageNetwork::NoticeFor(code));
  EXPECT_EQ(distinct.size(), 5u);
}

// Once a display name is picked, the lobby's name line is that name: changed there, it
// changes on the boards too, under the same rules, and a refusal says why.
TEST_F(Lobby, ThePickedDisplayNameIsTheRaceNameAndFollowsItsRules) {
  // From here the typed name is also the display name, so one accepted change must reach both
  // fbName and namePlayOnline, trimmed at the ends but with its inner space kept.
  ASSERT_TRUE(PlayerName::Choose("Mia"));
  lobby->inputNamePlay->SetText("  Mia Two ");
  ASSERT_TRUE(lobby->CheckAndSavePlay());
  Restart();
  EXPECT_EQ(Modules::fbName, "Mia Two");
  EXPECT_EQ(Modules::namePlayOnline, "Mia Two");

  Modules::indexLanguage = 0;
  lobby->inputNamePlay->SetText(std::string(25, 'x'));
  EXPECT_FALSE(lobby->CheckAndSavePlay());
  EXPECT_EQ(lobby->textContentMessage->text, AllLanguages::Get(AllLanguages::nameTooLong, 0));
  // Read without a Restart: the refused name of 25 letters must not have replaced the name in
  // memory either.
  EXPECT_EQ(Modules::fbName, "Mia Two");
}

}  // namespace
}  // namespace zv
