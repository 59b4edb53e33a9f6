/*
 * Drives the desktop phone bridge inside a real engine and world: advert questions are answered
 * with 0, and an exit request puts up a prompt whose buttons or back key decide whether the engine
 * is asked to quit. The tests call the bridge, advance frames where the prompt has to appear or
 * vanish, then look it up by object name. The prompt's look and the installed bridge are static
 * state shared across tests, so whatever sets them also has to clear them.
 */
#include <gtest/gtest.h>

#include "core/modules.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "services/desktop_phone_bridge.h"
#include "services/exit_game_dialog.h"
#include "services/phone_bridge.h"

namespace zv {
namespace {

// Answers one named call and remembers its argument, as a dialog waiting for the host does.
class Listener final : public Behaviour {
 public:
  std::string got;
  // Returning false for an unknown method is what lets ReportBack tell its caller that nobody took
  // the call; got then stays unchanged.
  bool ReceiveMessage(const std::string& method, const std::string& arg) override {
    if (method != "callResurrection") return false;
    got = arg;
    return true;
  }
};

class DesktopBridge : public ::testing::Test {
 protected:
  // The prompt's look, as small as it can be: its two buttons wired to the dialog.
  static void TwoButtons(World& w, Transform* root, ExitGameDialog& dialog) {
    Ref<ExitGameDialog> self = &dialog;
    auto add = [&](const char* name, void (ExitGameDialog::*choice)()) {
      // The click handler holds a Ref and tests it on every press, so a click that finds no dialog
      // behind it does nothing.
      w.CreateGameObject(name, root)->AddComponent<Button>()->onClick.AddListener([self, choice] {
        if (ExitGameDialog* d = self.get()) (d->*choice)();
      });
    };
    add("ButtonCancel", &ExitGameDialog::Cancel);
    add("ButtonQuit", &ExitGameDialog::Quit);
  }
  void SetUp() override { ExitGameDialog::SetLook(TwoButtons); }
  void TearDown() override { ExitGameDialog::SetLook(nullptr); }
  Button* ButtonOf(const char* name) {
    GameObject* go = world.Find(std::string(DesktopPhoneBridge::kDialogName) + "/" + name);
    return go ? go->GetComponent<Button>() : nullptr;
  }
  size_t DialogCount() const {
    size_t n = 0;
    // The comparison adds 0 or 1 per root, so a prompt parented under another object would not be
    // counted.
    for (GameObject* root : world.Roots()) n += root->name() == DesktopPhoneBridge::kDialogName;
    return n;
  }
  Engine engine;
  // World and input are built from engine, so engine must stay declared above them.
  World& world = engine.world();
  Input input{engine};
  PhoneBridge& bridge = PhoneBridge::Current();
};

TEST_F(DesktopBridge, OffersNoAdvertsAndLeavesTheExitToItsOwnPrompt) {
  EXPECT_EQ(bridge.GetIsOpenExitGameUI("GetIsOpenExitGameUI"), 0);
  for (const char* offer : {"4", "5"}) EXPECT_EQ(bridge.GetFlagWithShowV(offer), 0) << offer;
  bridge.ShowADS("6");  // nothing to show, nothing comes back
  EXPECT_EQ(DialogCount(), 0u);
}

TEST_F(DesktopBridge, ExitAsksFirstAndCancelKeepsTheGame) {
  bridge.ExitGame("ExitGame");
  bridge.ExitGame("ExitGame");
  engine.Frame(0.02f);
  EXPECT_EQ(DialogCount(), 1u) << "a second back key does not stack another prompt";
  EXPECT_FALSE(engine.QuitRequested());
  ASSERT_NE(ButtonOf("ButtonCancel"), nullptr);
  ButtonOf("ButtonCancel")->onClick.Invoke();
  engine.Frame(0.02f);
  EXPECT_EQ(DialogCount(), 0u);
  EXPECT_FALSE(engine.QuitRequested());

  bridge.ExitGame("ExitGame");  // the prompt can be opened again
  engine.Frame(0.02f);
  input.PushKeyDown(Key::Escape);
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(DialogCount(), 0u) << "the back key closes the prompt";
  EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(DesktopBridge, QuitConfirmedStopsTheGame) {
  bridge.ExitGame("ExitGame");
  engine.Frame(0.02f);
  ASSERT_NE(ButtonOf("ButtonQuit"), nullptr);
  ButtonOf("ButtonQuit")->onClick.Invoke();
  // No frame runs between the click and this check, so Quit must raise the request within the
  // click itself.
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(DesktopBridge, ReportsBackByNameToANamedObject) {
  GameObject* box = world.CreateGameObject("MesSaveMe");
  auto* listener = box->AddComponent<Listener>();
  EXPECT_TRUE(PhoneBridge::ReportBack("MesSaveMe", "callResurrection", "2"));
  EXPECT_EQ(listener->got, "2");
  EXPECT_FALSE(PhoneBridge::ReportBack("MesSaveMe", "callShowHuoJian", "1")) << "nobody answers that name";
  EXPECT_FALSE(PhoneBridge::ReportBack("Nowhere", "callResurrection", "2"));
}

TEST_F(DesktopBridge, AnInstalledBridgeTakesOver) {
  struct Fake final : PhoneBridge {
    int GetFlagWithShowV(const std::string&) override { return 1; }
    void ShowADS(const std::string&) override {}
    int GetIsOpenExitGameUI(const std::string&) override { return 1; }
    void ExitGame(const std::string&) override {}
  } fake;
  PhoneBridge::Install(&fake);
  EXPECT_EQ(PhoneBridge::Current().GetIsOpenExitGameUI("GetIsOpenExitGameUI"), 1);
  // The fake is a local, so it is uninstalled before its scope ends; Current() is asked afresh
  // because the fixture's reference was bound before the install.
  PhoneBridge::Install(nullptr);
  EXPECT_EQ(PhoneBridge::Current().GetIsOpenExitGameUI("GetIsOpenExitGameUI"), 0);
}

}  // namespace
}  // namespace zv
