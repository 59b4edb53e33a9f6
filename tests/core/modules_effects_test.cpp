/*
 * Tests the Modules helpers that act on live scene objects: effect and music playback, the lock on
 * the head-start button, item models hung on a hero's bones, and switching renderers. A small
 * scene is built in a fresh Engine, the static helper is called, and the result is read from the
 * components. The sound and lock fixtures also fill static Modules fields, so they restore the
 * defaults before and after each test. Sound tests move the clock with Advance, because the coin
 * rules depend on time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/button_item_buy.h"
#include "core/item_add_hero.h"
#include "core/modules.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace zv {
namespace {

AudioClip::Ptr Clip(const char* name) {
  const std::vector<float> samples(4410, 0.1f);  // 0.1 s of sound
  return AudioClip::FromSamples(name, samples, 1, 44100);
}

// A pool of effect players and a clock the test moves. Nothing mixes here, so a player stays
// "playing" until the test stops it, which is how a busy pool is made.
class EffectSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    GameObject* holder = world.CreateGameObject("Effects");
    for (int i = 0; i < 2; ++i) Modules::audioSource.emplace_back(holder->AddComponent<AudioSource>());
    Advance(1.0f);  // away from time 0, where the coin gap rule would silence the first coin
  }
  void TearDown() override { Modules::RestoreDefaults(); }

  void Advance(float seconds) {
    // Splits a wait into frames of at most 0.05 s, so 0.2 s takes four. The 1e-6 limit drops a
    // rounding remainder instead of spending a frame on it.
    for (float left = seconds; left > 1e-6f; left -= 0.05f) engine.Frame(std::min(0.05f, left));
  }
  AudioSource* Player(size_t i) { return Modules::audioSource[i].get(); }
  void StopAll() {
    for (auto& p : Modules::audioSource) p->Stop();
  }

  Engine engine;
  World& world = engine.world();
  AudioClip::Ptr coin = Clip("EatCoin");
  AudioClip::Ptr button = Clip("Button");
};

// Coins 0.2 s apart belong to one series: the pitch begins at 0.75 and gains 0.04 a coin, 0.79,
// 0.83 and so on, until the sixth reaches 0.95 and the rest stay there.
TEST_F(EffectSounds, QuickCoinsRiseInPitchUpToTheCeiling) {
  const float expected[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f};
  for (float pitch : expected) {
    Modules::PlayAudioClipFree(coin, true);
    ASSERT_TRUE(Player(0)->isPlaying());
    EXPECT_NEAR(Player(0)->pitch(), pitch, 1e-4f);
    EXPECT_NEAR(Modules::pitchCoin, pitch, 1e-4f);
    // A coin goes to the first idle player; stopping them all brings the next one to player 0
    // again, where the loop reads the pitch.
    StopAll();
    Advance(0.2f);
  }
}

// The first two coins take the pitch to 0.75 and then 0.79, and the third tells the cases apart:
// kept at 0.79, raised to 0.83, or back to 0.75. The sampled gaps place the short limit between
// 0.05 and 0.2 s and the long one between 0.3 and 0.6 s, without fixing either exactly.
TEST_F(EffectSounds, CoinTimingRules) {
  struct Case {
    const char* what;
    float gap;         // after a first coin and a second one 0.2 s later
    bool plays;
    float pitchAfter;  // of the series after the third coin
  };
  const Case cases[] = {
      {"too soon after the last played coin: silent, pitch kept", 0.05f, false, 0.79f},
      {"in the series", 0.3f, true, 0.83f},
      {"a long gap starts again low", 0.6f, true, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::ResetRunState();
    Modules::PlayAudioClipFree(coin, true);
    StopAll();
    Advance(0.2f);
    Modules::PlayAudioClipFree(coin, true);
    StopAll();
    Advance(c.gap);
    Modules::PlayAudioClipFree(coin, true);
    EXPECT_EQ(Player(0)->isPlaying(), c.plays);
    EXPECT_NEAR(Modules::pitchCoin, c.pitchAfter, 1e-4f);
    StopAll();
    // ResetRunState does not clear the time of the last played coin. Without this wait the first
    // coin of the next case would fall under the short gap rule, stay silent and shift the
    // expected pitches.
    Advance(1.0f);
  }
}

TEST_F(EffectSounds, EffectsOffPlaysNothingAndKeepsTheSeries) {
  Modules::PlayAudioClipFree(coin, true);
  StopAll();
  // Kept to compare after the muted calls. The coin comes 0.2 s later, a gap at which it would
  // otherwise play and raise the pitch to 0.79, so a change would show.
  const float pitch = Modules::pitchCoin, series = Modules::oldTime, played = Modules::oldTimePlayCoin;
  Advance(0.2f);
  Modules::volumeAction = 0;
  Modules::PlayAudioClipFree(coin, true);
  Modules::PlayAudioClipFree(button, false);
  EXPECT_FALSE(Player(0)->isPlaying());
  EXPECT_FALSE(Player(1)->isPlaying());
  EXPECT_EQ(Modules::pitchCoin, pitch);
  EXPECT_EQ(Modules::oldTime, series);
  EXPECT_EQ(Modules::oldTimePlayCoin, played);
}

TEST_F(EffectSounds, OtherEffectsTakeTheFirstIdlePlayerAtNormalPitchAndABusyPoolDropsThem) {
  Player(0)->SetClip(coin);
  Player(0)->Play();
  Player(0)->SetPitch(0.8f);
  Modules::PlayAudioClipFree(button, false);
  EXPECT_EQ(Player(0)->clip(), coin) << "a busy player is not cut off";
  EXPECT_EQ(Player(1)->clip(), button);
  EXPECT_FLOAT_EQ(Player(1)->pitch(), 1.0f);

  const AudioClip::Ptr third = Clip("Third");
  Modules::PlayAudioClipFree(third, false);
  EXPECT_EQ(Player(0)->clip(), coin);
  EXPECT_EQ(Player(1)->clip(), button);

  Modules::PlayAudioClipFree(nullptr, false);  // no clip: nothing at all
}

// At volume 0 music still runs, silently, whereas an effect with its volume at 0 is not started at
// all. The first call adds a player to the given object; the second swaps the clip on it, so two
// tracks do not sound together.
TEST_F(EffectSounds, MusicLoopsOnItsOwnPlayerAtTheMusicVolume) {
  GameObject* camera = world.CreateGameObject("Camera");
  Modules::volumeBackground = 0;
  Modules::PlayAudioClipLoop(coin, camera);
  auto* music = camera->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume(), 0.0f);
  Modules::PlayAudioClipLoop(button, camera);
  EXPECT_EQ(camera->GetComponents<AudioSource>().size(), 1u) << "the same player is reused";
  EXPECT_EQ(music->clip(), button);
}

// containButtonBuy with a head-start button (lock image with two parts) and a score booster.
class HeadStartLock : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    GameObject* contain = world.CreateGameObject("ContainButtonBuy");
    GameObject* head = world.CreateGameObject("HeadStart", contain->transform());
    head->AddComponent<ButtonItemBuy>()->codeItem = "headStart";
    GameObject* lock = world.CreateGameObject("IconLock", head->transform());
    lockImage = lock->AddComponent<Image>();
    for (const char* n : {"Chain", "Padlock"}) parts.push_back(world.CreateGameObject(n, lock->transform()));
    GameObject* booster = world.CreateGameObject("ScoreBooster", contain->transform());
    booster->AddComponent<ButtonItemBuy>()->codeItem = "scoreBooster";
    // Has the same child name as the head-start button's lock, so finding a lock by that name
    // alone would not be enough; codeItem has to pick the button.
    GameObject* boosterLock = world.CreateGameObject("IconLock", booster->transform());
    boosterImage = boosterLock->AddComponent<Image>();
    Modules::containButtonBuy = contain;
  }
  void TearDown() override { Modules::RestoreDefaults(); }

  Engine engine;
  World& world = engine.world();
  Image* lockImage = nullptr;
  Image* boosterImage = nullptr;
  std::vector<GameObject*> parts;
};

// The lock has two switches: the image goes by its enabled flag, the parts below it by their
// active state. Both have to move together, or a chain would hang over an unlocked button.
TEST_F(HeadStartLock, LocksAndFreesOnlyTheHeadStartButton) {
  Modules::SetAllowHoverbike(false);
  EXPECT_FALSE(Modules::allowUseHoverbike);
  EXPECT_TRUE(lockImage->enabled());
  for (GameObject* p : parts) EXPECT_TRUE(p->activeSelf());
  EXPECT_TRUE(boosterImage->enabled()) << "the score booster is never locked";

  Modules::SetAllowHoverbike(true);
  EXPECT_FALSE(lockImage->enabled());
  for (GameObject* p : parts) EXPECT_FALSE(p->activeSelf());
  EXPECT_TRUE(boosterImage->enabled());
}

// The scene follows a change of the flag, not the call itself. Repeating false leaves the lock as
// it is, so it cannot be used to show a lock that other code has hidden.
TEST_F(HeadStartLock, TheSameValueAgainTouchesNothing) {
  Modules::SetAllowHoverbike(false);
  lockImage->SetEnabled(false);  // changed behind the helper's back
  Modules::SetAllowHoverbike(false);
  EXPECT_FALSE(lockImage->enabled());
}

TEST_F(HeadStartLock, WithoutButtonsOnlyTheFlagIsStored) {
  Modules::containButtonBuy = nullptr;
  lockImage->SetEnabled(false);  // a lock would show it
  Modules::SetAllowHoverbike(false);
  EXPECT_FALSE(Modules::allowUseHoverbike);
  EXPECT_FALSE(lockImage->enabled()) << "a button outside containButtonBuy is not touched";
}

// A hero with a bone nested two levels down and an item template fitted to body "001".
class ItemModels : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* spine = world.CreateGameObject("Spine", hero->transform());
    spine->transform()->SetLocalPosition({0, 1, 0});
    bone = world.CreateGameObject("Hand_R", spine->transform());
    bone->transform()->SetLocalPosition({0.5f, 0.2f, 0});
    item = world.CreateTemplate("MagnetModel");
    item->transform()->SetLocalScale({2, 2, 2});
    auto* fit = item->AddComponent<ItemAddHero>();
    // An entry for another body stands first, so taking the first entry without comparing codes
    // would pick the wrong bone.
    fit->setupItem.push_back({"002", "Spine", {}, {}, {1, 1, 1}});
    fit->setupItem.push_back({"001", "Hand_R", {0.1f, 0, 0}, {0, 90, 0}, {0.5f, 1, 2}});
    fit->setupItem.push_back({"001", "Spine", {}, {}, {1, 1, 1}});  // later duplicates never apply
  }
  Engine engine;
  World& world = engine.world();
  GameObject* hero = world.CreateGameObject("Hero");
  GameObject* bone = nullptr;
  GameObject* item = nullptr;
};

TEST_F(ItemModels, AttachesToTheFirstMatchingEntrysBone) {
  for (bool autoScale : {false, true}) {
    SCOPED_TRACE(autoScale);
    GameObject* copy = Modules::SetModelUseItem(hero, "001", item, "Magnet", autoScale);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Magnet");
    EXPECT_EQ(copy->transform()->parent(), bone->transform());
    EXPECT_NEAR(copy->transform()->localPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(copy->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    // With autoScale the entry's scale multiplies the template's own: x is 2 * 0.5 = 1 and z is 2
    // * 2 = 4. Without it the template's 2 stays on both axes, while position and rotation come
    // from the entry either way.
    const glm::vec3 scale = copy->transform()->localScale();
    EXPECT_NEAR(scale.x, autoScale ? 1.0f : 2.0f, 1e-5f);
    EXPECT_NEAR(scale.z, autoScale ? 4.0f : 2.0f, 1e-5f);
    Modules::RemoveModelUseItem(hero, "Magnet");
    engine.Frame(0.02f);
    EXPECT_EQ(Modules::GetChildGameObject(hero, "Magnet"), nullptr);
  }
}

TEST_F(ItemModels, NoEntryOrNoBoneCreatesNothing) {
  const size_t before = world.ObjectCount();
  EXPECT_EQ(Modules::SetModelUseItem(hero, "999", item, "Magnet", true), nullptr);
  // The first entry for "001" now names a bone that does not exist. The later "001" entry names
  // Spine, which does, yet it is not used as a fallback.
  bone->SetName("Renamed");
  EXPECT_EQ(Modules::SetModelUseItem(hero, "001", item, "Magnet", true), nullptr);
  // The failed calls must not leave a loose copy of the template in the world.
  EXPECT_EQ(world.ObjectCount(), before);
  EXPECT_EQ(Modules::SetModelUseItem(hero, "001", nullptr, "Magnet", true), nullptr);
}

TEST_F(ItemModels, HideDeactivatesTheNamedModelAndReturnsIt) {
  GameObject* copy = Modules::SetModelUseItem(hero, "001", item, "Skis", false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Modules::HideModelUseItem(hero, "Skis"), copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(Modules::HideModelUseItem(hero, "Nothing"), nullptr);
  Modules::RemoveModelUseItem(hero, "Nothing");  // absent: nothing happens
}

TEST(SetAllRenderer, SwitchesTheTreeButSkipsNamedSubtrees) {
  Engine engine;
  World& world = engine.world();
  auto add = [&](const char* name, GameObject* parent) {
    GameObject* go = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
    go->AddComponent<MeshRenderer>();
    return go;
  };
  GameObject* hero = add("Hero", nullptr);
  GameObject* body = add("Body", hero);
  GameObject* skis = add("Skis", hero);
  GameObject* skisPart = add("Board", skis);
  GameObject* head = add("Head", body);
  // A node without a renderer must not end the walk, as Cap below it still has to be switched.
  GameObject* bare = world.CreateGameObject("NoRenderer", hero->transform());
  GameObject* underBare = add("Cap", bare);

  // A listed name cuts off the whole branch: Board is not listed but keeps its renderer on,
  // because it hangs under Skis.
  Modules::SetAllRenderer(hero, {"Skis"}, false);
  for (GameObject* go : {hero, body, head, underBare}) EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled()) << go->name();
  for (GameObject* go : {skis, skisPart}) EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled()) << go->name();

  Modules::SetAllRenderer(hero, {}, true);
  for (GameObject* go : {hero, body, head, underBare, skis, skisPart})
    EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled()) << go->name();
  Modules::SetAllRenderer(nullptr, {}, true);
}

}  // namespace
}  // namespace zv
