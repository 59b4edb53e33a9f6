/*
 * Builds a playable main page for other tests and steps it at a fixed 1/60 s. Constructing the rig
 * resets Modules, registers one hero template and wires the page's references; destroying it
 * resets Modules again. Anything a test wants in Modules must therefore be set after construction.
 */
#pragma once
// A main page on a main camera with a hero template, the six page roots, the two HUD roots
// and a few dialogs: enough for the run flow and the touch handlers to act on.
#include <gtest/gtest.h>

#include <memory>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "platform/animation/animation.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace zv::test {

struct MainPageRig {
  static constexpr float kDt = 1.0f / 60.0f;

  // startClip is the length in seconds of the Stumble clip; the input gets the screen size in
  // pixels.
  explicit MainPageRig(int width = 480, int height = 800, float startClip = 0.6f) : input(engine, width, height) {
    Modules::RestoreDefaults();
    World& world = engine.world();
    // Lives to the end of the constructor, so the page starts only once its roots and dialogs are
    // assigned.
    World::LifecycleBatch batch(world);
    GameObject* hero = world.CreateTemplate("Hero");
    hero->AddComponent<HeroController>()->idHero = "001";
    auto clip = std::make_shared<AnimationClip>("Stumble", startClip);
    hero->AddComponent<Animation>()->AddClip(clip, "Stumble");
    Modules::listHeroUse = {hero};

    GameObject* cam = world.CreateGameObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    page = cam->AddComponent<PageMainGame>();
    auto root = [&](const char* name) {
      GameObject* go = world.CreateGameObject(name);
      return Ref<GameObject>(go);
    };
    page->containMainGame = root("MainGame");
    page->containHeroConstruct = root("HeroConstruct");
    page->containAchievement = root("Achievement");
    page->containShopItem = root("ShopItem");
    page->containHighScore = root("HighScore");
    page->containOpenBox = root("OpenBox");
    page->containUIMenu = root("Menu");
    page->containUIPlay = root("Play");
    // These dialogs begin hidden, so a test can tell that an action opened one.
    for (Ref<GameObject>* box : {&page->mesSetting, &page->mesPauseGame, &page->findOpponentsBox, &page->rateBox}) {
      *box = world.CreateGameObject("Dialog");
      (*box)->SetActive(false);
    }
  }
  ~MainPageRig() { Modules::RestoreDefaults(); }

  void Frame() { engine.Frame(kDt); }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Frame();
  }
  // Null as long as Modules has no main character, so check it before use.
  HeroController* hero() const {
    return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
  }

  // Declared before input, which is constructed from it and must be destroyed first.
  Engine engine;
  Input input;
  PageMainGame* page = nullptr;
};

}  // namespace zv::test
