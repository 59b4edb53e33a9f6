/*
 * Checks the rate, share and invite prompts from the page button that opens them to the address
 * handed to the system's opener. A shell script stands in for the browser and appends each address
 * to a file in the test's directory, which the tests then read back. The prompts sit on the main
 * page rig, with the save fixture underneath so that a restart can show what was stored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <algorithm>

#include "../progression/save_fixture.h"
#include "core/message_invite_fb.h"
#include "core/message_rate.h"
#include "core/message_share_fb.h"
#include "main_page_fixture.h"
#include "platform/device/url_opener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// The menu's three prompts on a main page, with an opener that writes down the address it
// was handed instead of starting a browser.
class MenuPrompts : public testing_support::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    Start();
    rig = std::make_unique<test::MainPageRig>();
    // Run a second time because the rig's constructor has just reset Modules and wiped what the
    // first call loaded.
    Start();
    const auto script = dir.path() / "opener.sh";
    // Appends its first argument and a newline, so several openings add up to one line each.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << opened().string() << "\"\n";
    // The script needs the execute permission, as it is started as a program.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    savedOpener = UrlOpener::program;
    UrlOpener::program = script.string();
    World& world = rig->engine.world();
    // The prompts get their text fields before any of their start-up code runs.
    World::LifecycleBatch batch(world);
    rate = Prompt<MessageRate>(rig->page->rateBox);
    share = Prompt<MessageShareFB>(rig->page->shareFBBox);
    invite = Prompt<MessageInviteFB>(rig->page->inviteFBBox);
  }
  void TearDown() override {
    // The opener is a static setting, so it is put back for later tests. The rig goes before the
    // fixture it was built on.
    UrlOpener::program = savedOpener;
    rig.reset();
    SaveFixture::TearDown();
  }

  // Works for any prompt type that has textTitle, textNote and textButton. It fills the page's
  // reference passed as box and returns the component.
  template <class P>
  P* Prompt(Ref<GameObject>& box) {
    World& world = rig->engine.world();
    box = world.CreateGameObject("Prompt");
    // Hidden before the component is added, so the prompt does not show until the page opens it.
    box->SetActive(false);
    auto* p = box->AddComponent<P>();
    for (Ref<Text>* t : {&p->textTitle, &p->textNote, &p->textButton})
      *t = CreateUiObject(world, "Text", box->transform())->AddComponent<Text>();
    return p;
  }
  std::filesystem::path opened() const { return dir.path() / "opened.txt"; }
  // The addresses the opener was handed, once it wrote `lines` of them (it runs on its own).
  std::string Opened(long lines = 1) const {
    std::string text;
    // Polls up to 300 times with 10 ms between tries, about 3 s. After that it returns whatever is
    // there, and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 300; ++i) {
      std::ifstream in(opened());
      text.assign(std::istreambuf_iterator<char>(in), {});
      if (std::count(text.begin(), text.end(), '\n') >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
  }

  std::unique_ptr<test::MainPageRig> rig;
  std::string savedOpener;
  MessageRate* rate = nullptr;
  MessageShareFB* share = nullptr;
  MessageInviteFB* invite = nullptr;
};

TEST_F(MenuPrompts, RatingIsKeptAndOpensTheReviewPage) {
  Modules::indexLanguage = 6;  // Arabic
  Modules::linkReview = "https://example.org/review?game=zv";
  rig->page->ButtonRateClick();
  EXPECT_TRUE(rig->page->rateBox->activeSelf());
  EXPECT_EQ(rate->textTitle->text, AllLanguages::Get(AllLanguages::menuRate, 6));
  EXPECT_EQ(rate->textNote->font, AllLanguages::Get(AllLanguages::listFontLangB, 6));
  rate->ButtonRateClick();
  EXPECT_FALSE(rig->page->rateBox->activeSelf());
  // Compared in full, so the query part after the question mark must reach the opener unchanged.
  EXPECT_EQ(Opened(), "https://example.org/review?game=zv\n");
  // Reloads from the store, so the flag checked next was really saved and not just left in memory.
  Restart();
  EXPECT_EQ(Modules::clickRate, 1);
}

TEST_F(MenuPrompts, ShareAndInviteOpenOnlyWhileTheirRewardStands) {
  struct Case {
    const char* name;
    bool heroOwned;
    int coinMaxInvite;
    bool shareOpens, inviteOpens;
  };
  const Case cases[] = {
      {"both open", false, 5000, true, true},
      {"share reward had", true, 5000, false, true},
      {"invitations used up", false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case, otherwise the reward hero added by one case would still be owned in
    // the next.
    Modules::listHeroUnlock = {"001"};
    if (c.heroOwned) Modules::listHeroUnlock.push_back(Modules::codeHeroReward);
    Modules::coinMaxInvite = c.coinMaxInvite;
    // An earlier case may have left the boxes open, which would hide a button that does nothing.
    rig->page->shareFBBox->SetActive(false);
    rig->page->inviteFBBox->SetActive(false);
    rig->page->ButtonShareFacebook();
    rig->page->ButtonInviteFacebook();
    EXPECT_EQ(rig->page->shareFBBox->activeSelf(), c.shareOpens);
    EXPECT_EQ(rig->page->inviteFBBox->activeSelf(), c.inviteOpens);
  }
}

TEST_F(MenuPrompts, ShareAndInviteHandTheSharePageOverAndPayNothing) {
  Modules::linkShortFB = "https://short.example.org/zv";
  const int coins = Modules::totalCoin;
  rig->page->ButtonShareFacebook();
  share->ButtonShareClick();
  rig->page->ButtonInviteFacebook();
  EXPECT_EQ(invite->textButton->text, AllLanguages::Get(AllLanguages::menuButtonInvite, Modules::indexLanguage));
  invite->ButtonInviteClick();
  // Waits for two lines because each click starts its own opener. The two addresses are equal, so
  // it does not matter which one finishes first.
  EXPECT_EQ(Opened(2), "https://short.example.org/zv\nhttps://short.example.org/zv\n");
  // Opening the page alone must not pay: the coins are unchanged and the reward does not count as
  // received.
  EXPECT_EQ(Modules::totalCoin, coins);
  EXPECT_FALSE(Modules::CheckReceivedFB());
}

}  // namespace
}  // namespace zv
