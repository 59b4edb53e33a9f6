/*
 * Collects the "Modules" section of the state dump and checks its size, a sample of its names and
 * the JSON form of each kind of value tried. The fixture restores the static Modules fields and
 * registers the section before a test, then undoes both afterwards, because this state is shared
 * by the whole process. Tests set fields first and call Dump() next, since a call collects the
 * values of that moment.
 */
#include <gtest/gtest.h>

#include "core/modules.h"
#include "platform/audio/audio_source.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

class ModulesDump : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    RegisterModulesDump();
  }
  void TearDown() override {
    StateDump::Unregister("Modules");
    Modules::RestoreDefaults();
  }
  nlohmann::json Dump() { return StateDump::Collect().at("Modules"); }
  // Outlives TearDown, so RestoreDefaults resets the scene references while the world that holds
  // their objects still exists.
  Engine engine;
};

TEST_F(ModulesDump, HasEveryFieldOfTheRecord) {
  const nlohmann::json dump = Dump();
  // Wallet 21, tuning 35, run state 35, settings 11, track 5, missions 21, identity and
  // online 16, links 14, scene references 54, sound clips 24.
  EXPECT_EQ(dump.size(), 236u);
  // One field from each group, odd spellings included.
  for (const char* name : {"totalCoin", "numChangePith", "runAffterDownBonus", "autoCheckLang", "listCodeTerrain",
                           "listTextColect", "fbHighScore", "linkShortFB", "linkPrivacyPolicy", "linkReview", "containOpenBox", "audioBackgrond",
                           "audioTrapoline", "KTCScenes", "textDebug", "listChallenge"})
    EXPECT_TRUE(dump.contains(name)) << name;
}

TEST_F(ModulesDump, ShowsValuesInReadableForms) {
  GameObject* hero = engine.world().CreateGameObject("Hero001");
  GameObject* speaker = engine.world().CreateGameObject("Speaker");
  Modules::mainCharacter = hero;
  Modules::audioSource = {speaker->AddComponent<AudioSource>()};
  Modules::textCoinPlay = engine.world().CreateGameObject("TextCoin")->AddComponent<Text>();
  Modules::statusGame = StatusGame::bonusEffect;
  Modules::audioButton = AudioClip::FromPcm16("Button", {0, 0}, 1, 8000);
  Modules::listChallenge = {ListChallengeClass("Z", hero)};
  Modules::fbHighScore = {900.0f, 500.0f};

  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["statusGame"], "bonusEffect");
  // The dump must shorten the float first: 0.78f widened to double is about 0.77999997, which
  // would not equal 0.78.
  EXPECT_EQ(dump["speedGame"], 0.78) << "floats in their shortest form";
  EXPECT_EQ(dump["timeUseSkis"], nlohmann::json::array({10.0, 12.0}));
  EXPECT_EQ(dump["listHeroUnlock"], nlohmann::json::array({"001"}));
  EXPECT_EQ(dump["fbHighScore"], nlohmann::json::array({900.0, 500.0}));
  EXPECT_EQ(dump["mainCharacter"], "Hero001");
  EXPECT_TRUE(dump["panelBonus"].is_null());
  EXPECT_TRUE(dump["textScorePlay"].is_null());
  EXPECT_EQ(dump["textCoinPlay"], "TextCoin") << "a widget shows as its object's name";
  EXPECT_EQ(dump["iconHeadStart"], "");
  EXPECT_EQ(dump["audioSource"], nlohmann::json::array({"Speaker"}));
  EXPECT_EQ(dump["audioButton"], "Button");
  EXPECT_TRUE(dump["audioPoFar"].is_null());
  // A list of records becomes an array of objects; the model inside one is a scene reference and
  // takes the same name form as mainCharacter.
  EXPECT_EQ(dump["listChallenge"][0]["value"], "Z");
  EXPECT_EQ(dump["listChallenge"][0]["model"], "Hero001");
  EXPECT_TRUE(dump["useSkis"].is_boolean());

  engine.world().Destroy(hero);
  // The dump is taken after a full frame, so the check does not need the destruction to take
  // effect at once.
  engine.Frame(0.02f);
  EXPECT_TRUE(Dump()["mainCharacter"].is_null()) << "a destroyed object reads as null";
}

}  // namespace
}  // namespace zv
