/*
 * Prepares everything a test needs to play through the moments after a crash. SetUp installs the
 * phone bridge, starts the save, builds the scene and adds the revive hook; a test then calls
 * Crash to open the offer, Frame or Run to let time pass, and ShownPage to see where the game
 * went. The scene is reached through pointers in Modules and HeroSeams that are not part of the
 * engine, so the order of building and taking down matters.
 */
#pragma once
// A crashed run on a device of its own: the hero, the page roots, the revive, not-enough-keys
// and gift dialogs, the pause dialog with its countdown, and a phone host that records the
// adverts asked for and answers the video offer as told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../progression/save_fixture.h"
#include "core/end_of_run_dialogs.h"
#include "core/modules.h"
#include "core/page_high_score.h"
#include "core/pause_dialogs.h"
#include "hero/hero_controller.h"
#include "hero/hero_seams.h"
#include "platform/animation/animation.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "recording_adverts.h"
#include "scripted_video.h"
#include "services/ads_controller.h"
#include "services/phone_bridge.h"

namespace zv::test {

// Stands in for the phone: the video answer is whatever the test puts in videoFlag, and adverts
// are listed in the order they are asked for. ExitGame does nothing, so the test process goes on.
class RecordingBridge final : public PhoneBridge {
 public:
  int videoFlag = 0;
  std::vector<std::string> adverts;
  int GetFlagWithShowV(const std::string&) override { return videoFlag; }
  void ShowADS(const std::string& placement) override { adverts.push_back(placement); }
  int GetIsOpenExitGameUI(const std::string&) override { return 1; }
  void ExitGame(const std::string&) override {}
  int Count(const std::string& placement) const {
    int n = 0;
    // Each comparison adds 1 when it is true, so a placement asked for twice counts twice.
    for (const std::string& a : adverts) n += a == placement;
    return n;
  }
};

class EndOfRun : public testing_support::SaveFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    SaveFixture::SetUp();
    PhoneBridge::Install(&bridge);
    Start();
    Build();
    InstallReviveSeam();
  }
  void TearDown() override {
    // The engine goes first, while the bridge and the save that its components may use are still
    // there. The rest is undone in the reverse order of SetUp.
    engine.reset();
    HeroSeams::startShowMessageSaveMe = nullptr;
    PhoneBridge::Install(nullptr);
    SaveFixture::TearDown();
  }

  // The game closed and opened again: the save record read back into fresh state.
  void Reload() {
    Modules::RestoreDefaults();
    SaveLoadData::Close();
    Start();
  }

  void Build() {
    // Assigning a new engine destroys the one before it with all its objects, so every pointer
    // into the old scene has to be set again below.
    engine = std::make_unique<Engine>();
    World& world = engine->world();
    World::LifecycleBatch batch(world);
    GameObject* hero = world.CreateGameObject("Hero");
    auto* controller = hero->AddComponent<HeroController>();
    // The hero starts out already fallen, so no run has to be played to reach a crash.
    controller->statusHero = StatusHero::fall;
    hero->AddComponent<Animation>()->AddClip(std::make_shared<AnimationClip>("Run", 0.5f), "Run");
    Modules::mainCharacter = hero;

    auto root = [&](const char* name, bool active) {
      GameObject* go = world.CreateGameObject(name);
      go->SetActive(active);
      return Ref<GameObject>(go);
    };
    // Exactly one of the four page roots starts active; ShownPage depends on this to give a clear
    // answer.
    Modules::containMainGame = root("MainGame", true);
    Modules::containHighScore = root("HighScore", false);
    Modules::containOpenBox = root("OpenBox", false);
    Modules::containAchievement = root("Achievement", false);
    GameObject* highCam = world.CreateGameObject("MainCamera");
    highCam->transform()->SetParent(Modules::containHighScore->transform(), false);
    // The page sits on a child of the HighScore root, so it is inactive along with that root until
    // the page is shown.
    highScore = highCam->AddComponent<PageHighScore>();

    GameObject* saveMeBox = root("MessageSaveMe", false).get();
    saveMe = saveMeBox->AddComponent<MessageSaveMe>();
    saveMe->textKey = CreateUiObject(world, "Price", saveMeBox->transform())->AddComponent<Text>();
    saveMe->totalTextKey = CreateUiObject(world, "Keys", saveMeBox->transform())->AddComponent<Text>();
    saveMe->iconCooldown = CreateUiObject(world, "Ring", saveMeBox->transform())->AddComponent<Image>();
    GameObject* video = world.CreateGameObject("ButtonVideo");
    video->transform()->SetParent(saveMeBox->transform(), false);
    saveMe->butShareVideo = video;
    saveMe->textButUpVideo = CreateUiObject(world, "Caption", video->transform())->AddComponent<Text>();
    // A known caption lets a test see whether the dialog has changed it.
    saveMe->textButUpVideo->text = "video";
    Modules::mesSaveMeBox = saveMeBox;

    Modules::mesNotEnoughKey = root("MessageBuyKeys", false);
    buyKeys = Modules::mesNotEnoughKey->AddComponent<MessageBuyKeys>();
    Modules::bonusFirstBox = root("MessageBonusFirst", false);
    bonus = Modules::bonusFirstBox->AddComponent<MessageBonusFirst>();

    GameObject* count = root("MessageTimeCount", false).get();
    auto* timer = count->AddComponent<MessageTimeCount>();
    GameObject* number = CreateUiObject(world, "Number", count->transform());
    number->AddComponent<UpdateCountTime>()->myText = number->AddComponent<Text>();
    number->SetActive(false);
    // The countdown and the pause dialog share this number object, and the pause dialog also holds
    // the countdown itself, so a change made by one is seen by the other.
    timer->effectTimeShow = number;
    GameObject* pauseBox = root("MessagePause", false).get();
    pause = pauseBox->AddComponent<MessagePauseGame>();
    pause->countTimeResume = count;
    pause->effectCount = number;
  }

  void Frame() { engine->Frame(kDt); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, half a second could come out just under
    // 30 frames and be cut to 29.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Frame();
  }

  // The hero has just crashed; its crash handling opens the offer.
  void Crash() {
    // The status is set before the hero opens the offer, so the dialog meets a run that is already
    // over; the frame afterwards gives it a first update.
    Modules::statusGame = StatusGame::over;
    hero()->ShowBoxSaveMe();
    Frame();
  }

  HeroController* hero() const { return Modules::mainCharacter->GetComponent<HeroController>(); }
  // Gives the first active root in the order listed, so if two were on, only the earlier would be
  // named.
  std::string ShownPage() const {
    for (const Ref<GameObject>* r : {&Modules::containMainGame, &Modules::containHighScore, &Modules::containOpenBox,
                                     &Modules::containAchievement})
      if ((*r)->activeSelf()) return (*r)->name();
    return "none";
  }

  RecordingBridge bridge;
  RecordingAdverts adverts;
  // Built on adverts, which therefore has to be declared before it.
  ADSController ads{adverts};
  ScriptedVideo video;
  std::unique_ptr<Engine> engine;
  MessageSaveMe* saveMe = nullptr;
  MessageBuyKeys* buyKeys = nullptr;
  MessageBonusFirst* bonus = nullptr;
  MessagePauseGame* pause = nullptr;
  PageHighScore* highScore = nullptr;
};

}  // namespace zv::test
