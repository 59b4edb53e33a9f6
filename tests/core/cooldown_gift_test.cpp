// The free hoverboard and free key dialogs on a clock the test moves: the fill and the status
// while waiting, the request, the gift of a watched video and what an unwatched one leaves.
#include <gtest/gtest.h>

#include "../platform/storage/temp_dir.h"
#include "core/cooldown_gift.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/device/device.h"
#include "platform/device/manual_clock.h"
#include "platform/device/random.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"
#include "scripted_video.h"

namespace zv::test {
namespace {

// Both waits are stored at this moment in SetUp, so the tests can give times as seconds elapsed
// since it.
const DateTime kStart = *DateTime::Make(2026, 12, 23, 10, 0, 0);

class FreeGift : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    Device::Set(dir.path(), "5eed0123456789abcdef0123456789ab");
    // The clock has to be set before the two times are saved below, or the waits would not begin
    // at kStart.
    Device::SetClock(&clock);
    Modules::SaveNewDateTime("GetSkis");
    Modules::SaveNewDateTime("GetKey");
  }
  void TearDown() override {
    // The save is closed while its directory still exists, and the device lets go of the clock
    // before that member is destroyed.
    SaveLoadData::Close();
    Device::SetClock(nullptr);
    Device::Set({}, {});
    Modules::RestoreDefaults();
  }

  // Builds either dialog with the same parts. The gift sits on the box that it shows, and its
  // references are filled in before the batch closes.
  template <class Gift>
  Gift* Make() {
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    GameObject* box = CreateUiObject(world, "Box");
    auto* gift = box->AddComponent<Gift>();
    gift->messageBox = box;
    gift->runProgress = CreateUiObject(world, "Fill", box->transform())->AddComponent<Image>();
    gift->textStatus = CreateUiObject(world, "Status", box->transform())->AddComponent<Text>();
    gift->textNumMenu = CreateUiObject(world, "Menu", box->transform())->AddComponent<Text>();
    return gift;
  }
  int64_t Stored(const std::string& key) { return Modules::LoadOldDateTime(key).SecondsSinceEpoch(); }
  // Texts are compared in language 0, the one in use once the defaults are restored.
  static std::string Say(const AllLanguages::Texts& t) { return AllLanguages::Get(t, 0); }

  testing_support::TempDir dir;
  ManualClock clock{kStart};
  Random random{3};
  // Declared after random because it refers to it, so it is also undone first. The fixed seed
  // makes the gifts repeat from run to run.
  Random::GlobalOverride useRandom{random};
  Engine engine;
  ScriptedVideo video;
};

TEST_F(FreeGift, TheFillAndTheStatusFollowTheWait) {
  CooldownSkis* gift = Make<CooldownSkis>();
  struct Step {
    int elapsed;
    float fill;
    bool ready;
  };
  // The fill is the elapsed time over the cooldown, held at 1 however long the wait has been over.
  // One second short is nearly full but not ready; the exact second is.
  for (const Step s : {Step{0, 0.0f, false}, Step{gift->secondsCooldown / 2, 0.5f, false},
                       Step{gift->secondsCooldown - 1, 1.0f - 1.0f / gift->secondsCooldown, false},
                       Step{gift->secondsCooldown, 1.0f, true}, Step{gift->secondsCooldown * 5, 1.0f, true}}) {
    SCOPED_TRACE(s.elapsed);
    // Each step is set from kStart and not added to the last. This works only because showing the
    // dialog leaves a running wait alone.
    clock.Set(kStart.AddSeconds(s.elapsed));
    gift->ShowMessageBox();
    EXPECT_NEAR(gift->runProgress->fillAmount(), s.fill, 1e-4f);
    EXPECT_EQ(gift->allowClick, s.ready);
    EXPECT_EQ(gift->textStatus->text, Say(s.ready ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait));
  }
}

TEST_F(FreeGift, AWatchedVideoGivesTheGiftAndTheWaitRestartsAtTheTap) {
  struct Case {
    const char* name;
    int* wallet;
    const char* key;
    const char* placement;
    // A range, because the hoverboard gift is drawn at random as 1 or 2 while the key gift is 1.
    int least, most;
  };
  const Case cases[] = {{"hoverboard", &Modules::totalSkis, "GetSkis", "Skis", 1, 2},
                        {"key", &Modules::totalKey, "GetKey", "Key", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The casts give both branches the common base type that the conditional needs.
    CooldownGift* gift = c.wallet == &Modules::totalSkis ? static_cast<CooldownGift*>(Make<CooldownSkis>())
                                                         : static_cast<CooldownGift*>(Make<CooldownKey>());
    const int before = *c.wallet;
    // The extra 30 seconds tell the tap apart from the end of the wait: the stored time must be
    // cooldown + 30, not cooldown.
    clock.Set(kStart.AddSeconds(gift->secondsCooldown + 30));
    gift->ShowMessageBox();
    gift->ButtonViewAdsClick();
    ASSERT_TRUE(video.waiting());
    EXPECT_EQ(video.placements.back(), c.placement);
    EXPECT_EQ(Modules::itemBonusViewAds, c.placement);
    EXPECT_EQ(Stored(c.key), kStart.AddSeconds(gift->secondsCooldown + 30).SecondsSinceEpoch());
    EXPECT_FALSE(gift->allowClick) << "the wait restarted at the tap";
    // Time passes between the tap and the reward, as it would in play; the wallet is compared with
    // its value from before the tap.
    clock.Advance(5.0);  // the video plays
    video.Finish(true);
    EXPECT_GE(*c.wallet - before, c.least);
    EXPECT_LE(*c.wallet - before, c.most);
    EXPECT_EQ(gift->textNumMenu->text, std::to_string(*c.wallet));
  }
}

// Kept as designed: the wait restarts at the request, so a video cut short costs the wait.
TEST_F(FreeGift, AnUnwatchedVideoGivesNothingAndTheWaitHasRestarted) {
  CooldownSkis* gift = Make<CooldownSkis>();
  const int before = Modules::totalSkis;
  clock.Set(kStart.AddSeconds(gift->secondsCooldown));
  gift->ShowMessageBox();
  gift->ButtonViewAdsClick();
  video.Finish(false);
  EXPECT_EQ(Modules::totalSkis, before);
  // The clock has not moved since the tap, so the elapsed time is zero and the fill can be
  // compared exactly.
  gift->UpdateTime();
  EXPECT_FALSE(gift->allowClick);
  EXPECT_EQ(gift->runProgress->fillAmount(), 0.0f);
}

TEST_F(FreeGift, ATapBeforeTheWaitIsOverAsksForNoVideo) {
  CooldownKey* gift = Make<CooldownKey>();
  // One second short is the closest refusal. The stored time must stay at kStart too, so an early
  // tap does not lengthen the wait.
  clock.Set(kStart.AddSeconds(gift->secondsCooldown - 1));
  gift->ShowMessageBox();
  gift->ButtonViewAdsClick();
  EXPECT_TRUE(video.placements.empty());
  EXPECT_EQ(Stored("GetKey"), kStart.SecondsSinceEpoch());
}

TEST_F(FreeGift, AClockSetBackKeepsTheWalletAndStartsTheWaitFromNow) {
  CooldownSkis* gift = Make<CooldownSkis>();
  Modules::totalSkis = 9;
  // The stored time now lies an hour ahead. Replacing it with the present keeps the wait at one
  // cooldown instead of a cooldown plus that hour.
  const DateTime earlier = kStart.AddSeconds(-3600);
  clock.Set(earlier);
  gift->ShowMessageBox();
  EXPECT_EQ(Modules::totalSkis, 9);
  EXPECT_EQ(Stored("GetSkis"), earlier.SecondsSinceEpoch());
  EXPECT_FALSE(gift->allowClick);
}

// This test does not use the fixture, so it sets up the save directory and the random source
// itself and puts the shared state back at the end.
TEST(RewardKeysSkis, TheGiftStaysInItsRangeAndUnderTheBoardCap) {
  Modules::RestoreDefaults();
  testing_support::TempDir dir;
  Device::Set(dir.path(), "5eed0123456789abcdef0123456789ab");
  Random random{11};
  Random::GlobalOverride useRandom{random};
  Modules::itemBonusViewAds = "Skis";
  bool sawTwo = false;
  // Forty gifts can add up to 80 boards, so the cap must lie beyond that or a gift would be cut
  // and fail the check. The many draws are there to meet a 2 at least once.
  for (int i = 0; i < 40; ++i) {
    const int before = Modules::totalSkis;
    Modules::RewardKeysSkis();
    const int gift = Modules::totalSkis - before;
    EXPECT_TRUE(gift == 1 || gift == 2) << gift;
    sawTwo = sawTwo || gift == 2;
  }
  EXPECT_TRUE(sawTwo);
  // One below the cap, the first gift fills it whether it is 1 or 2, and the other four must add
  // nothing.
  Modules::totalSkis = Modules::maxHoverboard - 1;
  for (int i = 0; i < 5; ++i) Modules::RewardKeysSkis();
  EXPECT_EQ(Modules::totalSkis, Modules::maxHoverboard);
  Modules::itemBonusViewAds = "Key";
  const int keys = Modules::totalKey;
  Modules::RewardKeysSkis();
  EXPECT_EQ(Modules::totalKey, keys + 1);
  SaveLoadData::Close();
  Device::Set({}, {});
  Modules::RestoreDefaults();
}

}  // namespace
}  // namespace zv::test
