#pragma once
// The hero rig with what the power-ups need around it: a timer area with both timer
// templates, the six timer icons, bones for the worn items and their templates, a board, a
// multiplier label, and a save store in a temporary directory.
#include <string>

#include "../platform/storage/temp_dir.h"
#include "core/item_add_hero.h"
#include "core/panel_show_use_item.h"
#include "hero_fixture.h"
#include "platform/device/device.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"

namespace zv::test {

struct PowerUpRig : HeroRig {
  PowerUpRig() {
    Device::Set(dir.path(), "c0ffee0123456789");
    World& world = engine.world();
    container = world.CreateGameObject("ContainMesItems");
    Modules::containMesItems = container;
    Modules::panelShowEatItemsLeft = TimerTemplate("Left");
    Modules::panelShowEatItemsRight = TimerTemplate("Right");
    Modules::listIconItem = {"Board", "Shoes", "Magnet", "Jetpack", "X2", "Bike"};
    Modules::mainCharacter = hero->gameObject();
    for (const char* bone : {"FootL", "FootR", "HandR", "Chest", "Hips"})
      world.CreateGameObject(bone, hero->transform());
    Modules::itemShoeLeft = ItemTemplate("ShoeModel", "FootL");
    Modules::itemShoeRight = ItemTemplate("ShoeModel", "FootR");
    Modules::itemMagnet = ItemTemplate("MagnetModel", "HandR");
    Modules::itemRocket = ItemTemplate("RocketModel", "Chest");
    Modules::itemCable = ItemTemplate("CableModel", "Hips");
    hero->mySkis = ItemTemplate("BoardModel", "Hips");
    multiplier = world.CreateGameObject("TextXPoint")->AddComponent<Text>();
    Modules::textXPointPlay = multiplier;
  }
  ~PowerUpRig() {
    SaveLoadData::Close();
    Device::Set({}, {});
  }

  GameObject* TimerTemplate(const std::string& name) {
    World& world = engine.world();
    GameObject* t = world.CreateTemplate(name);
    world.CreateGameObject("Icon", t->transform())->AddComponent<Image>();
    world.CreateGameObject("RunTime", t->transform())->AddComponent<Image>();
    world.CreateGameObject("Number", t->transform())->AddComponent<Text>();
    return t;
  }
  GameObject* ItemTemplate(const std::string& name, const std::string& bone) {
    GameObject* t = engine.world().CreateTemplate(name);
    t->AddComponent<ItemAddHero>()->setupItem.push_back({hero->codeBody, bone});
    return t;
  }

  PanelShowUseItem* Timer(TypeItems kind) const { return PanelShowUseItem::Find(kind); }
  int TimersOf(TypeItems kind) const {
    int n = 0;
    for (PanelShowUseItem* p : PanelShowUseItem::All()) n += p->codeItemNow == kind ? 1 : 0;
    return n;
  }
  // Worn models of that name (destroyed ones are gone at the end of the frame they went in).
  int Worn(const std::string& name) const {
    int n = 0;
    for (Transform* bone : hero->transform()->children())
      for (Transform* item : bone->children()) n += item->gameObject()->name() == name ? 1 : 0;
    return n;
  }
  void Pick(TypeItems kind, bool useBuy = false) { hero->RunFunctionItem(kind, Position().x, useBuy); }
  // Ends a timer as the game does and lets its close play out.
  void EndTimer(TypeItems kind) {
    if (PanelShowUseItem* t = Timer(kind)) t->RemovePanel(true);
    Run(0.4f);
  }

  testing_support::TempDir dir;
  GameObject* container = nullptr;
  Text* multiplier = nullptr;
};

}  // namespace zv::test
