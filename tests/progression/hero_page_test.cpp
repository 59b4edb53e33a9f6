// The hero page's action button text, and the preview it shows on each panel.
#include <gtest/gtest.h>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "hero/skis_controller.h"
#include "localisation/all_languages.h"
#include "platform/animation/animation.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "progression/add_change_mesh.h"
#include "progression/change_mesh_hoverboard.h"
#include "progression/page_construct_hero.h"
#include "save_fixture.h"

namespace zv {
namespace {

using testing_support::SaveFixture;

TEST(HeroPageAction, ReadsSelectedForTheOneInUseUnlockedForOwnedElseThePrice) {
  const std::vector<std::string> owned{"001", "003"};
  struct Case {
    const char* code;
    // "001" is also in the owned list, so the code in use has to be compared before ownership.
    // "002" is neither, and its price 25000.0f is written without decimals.
    const char* expected;
  } cases[] = {{"001", "SELECTED"}, {"003", "UNLOCKED"}, {"002", "25000"}};
  for (const Case& c : cases) EXPECT_EQ(ActionText(c.code, "001", owned, 25000.0f, 0), c.expected) << c.code;
  EXPECT_EQ(ActionText("002", "001", owned, 25000.0f, 6), "25000") << "a price reads the same in every language";
}

// Builds two heroes and one board as templates, registers them in the lists in Modules, and gives
// the page the two text fields the test reads.
class HeroPage : public SaveFixture {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it points the device at the temporary folder that Start()
    // loads from.
    SaveFixture::SetUp();
    Start();
    World& w = engine.world();
    World::LifecycleBatch batch(w);
    for (const char* code : {"001", "002"}) {
      GameObject* hero = w.CreateTemplate(std::string("Hero") + code);
      auto* controller = hero->AddComponent<HeroController>();
      controller->idHero = code;
      controller->costHero = 25000.0f;
      hero->AddComponent<Animation>();
      Modules::listHeroUse.push_back(hero);
    }
    GameObject* board = w.CreateTemplate("Skis002");
    board->AddComponent<SkisController>()->idSkis = "002";
    // Assigning a new list makes this the only board, so the test can refer to it as
    // listSkisUse[0].
    Modules::listSkisUse = {board};
    GameObject* root = w.CreateGameObject("HeroConstruct");
    page = root->AddComponent<PageConstructHero>();
    page->textValueHero = w.CreateGameObject("Value")->AddComponent<Text>();
    page->textValueSkis = w.CreateGameObject("ValueSkis")->AddComponent<Text>();
  }
  Engine engine;
  PageConstructHero* page = nullptr;
};

TEST_F(HeroPage, ABoardIsShownUnderTheHeroLastLookedAtEvenOneNotOwned) {
  page->CallStart();
  EXPECT_EQ(page->textValueHero->text, "SELECTED");
  page->ButtonHeroClick("002");
  EXPECT_EQ(page->textValueHero->text, "25000");
  // Kept to compare after the board click, which must dress this same object and not build another
  // hero.
  GameObject* shown = page->heroChooseShow.get();
  ASSERT_NE(shown, nullptr);
  // The click below carries only a flag, so the board it is about has to be set here first.
  page->codeSkisChoose = "002";
  page->ButtonBuySkisClick(false);
  EXPECT_EQ(page->heroChooseShow.get(), shown);
  EXPECT_EQ(shown->GetComponent<HeroController>()->idHero, "002");
  // The hero refers to the registered template itself, hence the comparison of addresses.
  EXPECT_EQ(shown->GetComponent<HeroController>()->mySkis.get(), Modules::listSkisUse[0].get());
  EXPECT_EQ(page->textValueSkis->text, "10000") << "the board's own price";
}

// The hero's BackBoard child refers to the BackBoardMesh template, whose own child maps "002" to
// the second mesh. A copy of the hero should end up with a BackBoardMesh below it, wearing the
// mesh for codeSkisUse.
TEST(BackBoard, ACarriedBoardDressesAsTheBoardInUseAndAnUnknownCodeLeavesItAsItIs) {
  Engine engine;
  World& w = engine.world();
  auto deck = [](float size) { return Mesh::Box(glm::vec3(size)); };
  const std::shared_ptr<Mesh> plain = deck(1.0f), second = deck(2.0f);
  GameObject* back = w.CreateTemplate("BackBoardMesh");
  back->AddComponent<MeshRenderer>()->mesh = plain;
  GameObject* swap = w.CreateTemplate("MeshSwap", back->transform());
  swap->AddComponent<ChangeMeshHoverboard>()->listHoverboard = {{"002", second, {}}};
  GameObject* hero = w.CreateTemplate("Hero");
  GameObject* mount = w.CreateTemplate("BackBoard", hero->transform());
  mount->AddComponent<AddChangeMesh>()->objectCheck = back;
  // "042" is not in the list, so the plain mesh stays. Running it after "002" also shows that
  // dressing the first copy did not change the shared template.
  for (auto [code, expected] : {std::pair{"002", second}, std::pair{"042", plain}}) {
    Modules::codeSkisUse = code;
    GameObject* copy = nullptr;
    {
      World::LifecycleBatch batch(w);
      copy = w.Instantiate(*hero);
      copy->SetActive(true);
    }
    // The copy gets one frame to run before its mesh is inspected.
    engine.Frame(1.0f / 60.0f);
    GameObject* carried = Modules::GetChildGameObject(copy, "BackBoardMesh");
    ASSERT_NE(carried, nullptr) << code;
    EXPECT_EQ(carried->GetComponent<MeshRenderer>()->mesh, expected) << code;
  }
  // This test has no fixture to clean up after it, so the board code it left in Modules is reset
  // here.
  Modules::RestoreDefaults();
}

}  // namespace
}  // namespace zv
