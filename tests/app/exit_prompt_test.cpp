// The desktop's quit prompt as the menu's back key opens it, with the look the game gives it:
// Cancel and the back key close it and the game goes on, Quit asks the game to stop, and in
// Arabic Cancel reads first, on the right.
#include <gtest/gtest.h>

#include <string>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "game_in_process.h"
#include "localisation/language_list.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/desktop_phone_bridge.h"

namespace zv {
namespace {

class ExitPrompt : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.ReachMenu()); }

  // Opens the prompt with the back key; its button of that name, or null.
  GameObject* Open() {
    game.Back();
    game.Run(0.5f);
    return game.engine.world().Find(DesktopPhoneBridge::kDialogName);
  }
  Button* ButtonOf(const std::string& name) {
    GameObject* go = game.engine.world().Find(std::string(DesktopPhoneBridge::kDialogName) + "/Prompt/Card/" + name);
    return go ? go->GetComponent<Button>() : nullptr;
  }
  bool Shown() { return game.engine.world().Find(DesktopPhoneBridge::kDialogName) != nullptr; }

  testing_game::GameInProcess game{"exit-prompt"};
};

TEST_F(ExitPrompt, CancelTheCloseButtonAndTheBackKeyKeepTheGame) {
  for (const char* way : {"ButtonCancel", "ButtonClose", "back"}) {
    SCOPED_TRACE(way);
    ASSERT_NE(Open(), nullptr);
    if (std::string(way) == "back") {
      game.Back();
    } else {
      ASSERT_NE(ButtonOf(way), nullptr);
      ButtonOf(way)->onClick.Invoke();
    }
    game.Run(0.3f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(game.engine.QuitRequested());
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  }
}

TEST_F(ExitPrompt, QuitStopsTheGame) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(ButtonOf("ButtonQuit"), nullptr);
  ButtonOf("ButtonQuit")->onClick.Invoke();
  EXPECT_TRUE(game.engine.QuitRequested());
}

TEST_F(ExitPrompt, InArabicCancelIsOnTheRight) {
  Modules::indexLanguage = LanguageList::IndexOfShort("SA");
  game.engine.world().FindObjectsOfType<PageMainGame>().front()->ChangeAllLanguage();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(ButtonOf("ButtonCancel") && ButtonOf("ButtonQuit"));
  const auto x = [](Button* b) { return b->gameObject()->GetComponent<RectTransform>()->GetScreenRect().center().x; };
  EXPECT_GT(x(ButtonOf("ButtonCancel")), x(ButtonOf("ButtonQuit")));
}

}  // namespace
}  // namespace zv
