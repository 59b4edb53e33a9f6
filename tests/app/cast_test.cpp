// The catalogue of heroes and boards as the main scene builds it from the committed models.
#include <gtest/gtest.h>

#include "app/scenes/main_game_cast.h"
#include "core/hero_catalogue.h"
#include "core/modules.h"
#include "hero/check_use_skis.h"
#include "hero/hero_clip_kinds.h"
#include "hero/hero_controller.h"
#include "hero/skis_controller.h"
#include "platform/animation/animation.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

// Builds the catalogue afresh for each test. Modules is static state shared by the whole process,
// so its defaults are restored both before and after.
class Cast : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    // The batch lives until SetUp returns, so it spans the whole build.
    World::LifecycleBatch batch(engine.world());
    app::BuildCast(engine.world());
  }
  void TearDown() override { Modules::RestoreDefaults(); }

  // An empty name counts as a missing clip, so a field left blank in the cast fails the test.
  static bool HasClip(const GameObject& model, const std::string& name) {
    const auto* clips = model.GetComponent<Animation>();
    return clips && !name.empty() && clips->GetClip(name) != nullptr;
  }

  Engine engine;
};

TEST_F(Cast, EveryHeroHasAClipForEveryKindAndDisplay) {
  ASSERT_EQ(Modules::listHeroUse.size(), 7u);
  for (const Ref<GameObject>& model : Modules::listHeroUse) {
    const auto* hero = model->GetComponent<HeroController>();
    ASSERT_NE(hero, nullptr);
    SCOPED_TRACE(hero->idHero);
    // Kinds are walked by number from 1 up to dieCatch. Value 0 is left out, and a kind numbered
    // after dieCatch would not be checked.
    for (int k = 1; k <= static_cast<int>(TypeAniRun::dieCatch); ++k) {
      const auto kind = static_cast<TypeAniRun>(k);
      // A kind may map to several clips. An empty list is a failure of its own, because the loop
      // over the names would then pass without checking anything.
      const std::vector<std::string> names = ClipNamesOfKind(*hero, kind);
      EXPECT_FALSE(names.empty()) << TypeAniRunName(kind);
      for (const std::string& name : names) EXPECT_TRUE(HasClip(*model, name)) << TypeAniRunName(kind) << ": " << name;
    }
    for (const std::string& name : {hero->aniActionMenu, hero->aniOhNoMenu, hero->aniIdleMenu})
      EXPECT_TRUE(HasClip(*model, name)) << name;
    // The result poses loop their own clip whenever they are shown.
    for (const Ref<GameObject>& pose : {hero->modelIdelStun, hero->modelIdelWin, hero->modelIdelLose}) {
      ASSERT_TRUE(pose);
      const auto* clips = pose->GetComponent<Animation>();
      ASSERT_TRUE(clips && clips->clip()) << pose->name();
    }
    const auto* carried = model->GetComponent<CheckUseSkis>();
    ASSERT_NE(carried, nullptr);
    EXPECT_TRUE(carried->boneControllSkis && carried->meshShowSkis);
  }
}

TEST_F(Cast, EveryBoardFitsEveryHeroUnderItsFeet) {
  ASSERT_EQ(Modules::listSkisUse.size(), 8u);
  for (const Ref<GameObject>& board : Modules::listSkisUse)
    for (const Ref<GameObject>& model : Modules::listHeroUse) {
      // Each pair gets a new hero instance, 8 boards by 7 heroes or 56 in all, so a board mounted
      // in an earlier round is not on the body.
      GameObject* hero = engine.world().Instantiate(*model);
      const auto* controller = hero->GetComponent<HeroController>();
      GameObject* ridden = Modules::SetModelUseItem(hero, controller->codeBody, board.get(), "Skis", true);
      ASSERT_NE(ridden, nullptr) << board->name() << " on " << controller->idHero;
      // Only the direct parent counts: a board created but hung elsewhere on the body fails here.
      EXPECT_EQ(ridden->transform()->parent()->gameObject()->name(), "BoardMount");
    }
}

TEST_F(Cast, TheSavedCodePicksItsEntryAndAnUnknownOneFallsBackToTheDefault) {
  struct Case {
    const char* saved;
    const char* picked;
  };
  // Heroes and boards use the same codes, so one row checks both lookups. Code 042 belongs to no
  // entry, and both must then give 001.
  const Case cases[] = {{"001", "001"}, {"002", "002"}, {"003", "003"}, {"042", "001"}, {"", "001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    GameObject* hero = HeroCatalogue::FindHero(c.saved);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetComponent<HeroController>()->idHero, c.picked);
    GameObject* board = HeroCatalogue::FindSkis(c.saved);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetComponent<SkisController>()->idSkis, c.picked);
  }
  Modules::listHeroUse.clear();
  EXPECT_EQ(HeroCatalogue::FindHero("001"), nullptr) << "an empty catalogue has nothing to fall back to";
}

}  // namespace
}  // namespace zv
