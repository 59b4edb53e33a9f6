// A mission and a challenge counted through the hero's pickups over runs: the count starts
// again with every run, letters count only in their order, the banners follow, and a
// completed goal retires its record and asks for its reward once.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "../hero/power_up_fixture.h"
#include "core/modules.h"
#include "hero/hero_seams.h"
#include "missions/goal_records.h"
#include "missions/mission_catalogue.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"

namespace zv {
namespace {

// Static hooks on HeroSeams and the catalogues and panels on Modules are pointed at objects in
// this rig's own world, so picking an item runs the real goal counting. A test builds one rig and
// keeps it alive while it picks; the rewards asked for are recorded here instead of being paid
// out.
struct GoalRig : test::PowerUpRig {
  GoalRig() {
    World& w = engine.world();
    Modules::listMissions = MissionCatalogue::Missions(w);
    Modules::listChallenge = MissionCatalogue::Letters(w);
    Modules::panelMissions = w.CreateGameObject("Missions");
    icon = w.CreateGameObject("IconMissions", Modules::panelMissions->transform())->AddComponent<Image>();
    // Two nested objects share the name TextMissions, and the Text sits on the inner one, so count
    // is taken from there.
    GameObject* outer = w.CreateGameObject("TextMissions", Modules::panelMissions->transform());
    count = w.CreateGameObject("TextMissions", outer->transform())->AddComponent<Text>();
    Modules::panelChallenge = w.CreateGameObject("Challenge");
    content = w.CreateGameObject("Content", Modules::panelChallenge->transform());
    w.CreateGameObject("Text", content->transform())->AddComponent<Text>();
    HeroSeams::updateValueMissions = &Modules::UpdateValueMissions;
    HeroSeams::updateValueChallenge = &Modules::UpdateValueChallenge;
    HeroSeams::bonusMissionsChallenge = [this](int kind, int amount) { rewards.emplace_back(kind, amount); };
  }
  // The reward hook captures this rig, so it has to be cleared before the rig goes, or a later
  // pickup would write into a dead vector.
  ~GoalRig() {
    HeroSeams::updateValueMissions = nullptr;
    HeroSeams::updateValueChallenge = nullptr;
    HeroSeams::bonusMissionsChallenge = nullptr;
  }
  // The letter and its place go onto the hero first, because Pick passes on only the item type.
  void Letter(const char* text, int index) {
    hero->valueChallenge = text;
    hero->indexChallenge = index;
    Pick(TypeItems::challenge);
  }
  // The banner's letters and how many show as collected (yellow), once the frame has
  // removed the old copies.
  std::pair<std::string, int> Banner() {
    Frame();
    std::string word;
    int yellow = 0;
    for (Transform* child : content->transform()->children()) {
      auto* t = child->gameObject()->GetComponent<Text>();
      word += t->text;
      // Yellow is recognised by its green channel alone, so an uncollected letter must keep green
      // at 0.5 or below to be told apart.
      yellow += t->color.g > 0.5f ? 1 : 0;
    }
    return {word, yellow};
  }
  static std::string Saved(const char* key) { return SaveLoadData::Prefs().GetString(key, "<none>"); }

  Image* icon = nullptr;
  Text* count = nullptr;
  GameObject* content = nullptr;
  std::vector<std::pair<int, int>> rewards;
};

TEST(GoalProgress, AMissionCountsWithinOneRunAndPaysOnceWhenMet) {
  GoalRig rig;
  // Token kind 1, ten tokens needed, reward kind 0 and an amount of 500: hence "9/10" after nine
  // pickups and the pair {0, 500} after the tenth.
  const std::string record = "M01;daily;1;10;0;500";
  Modules::dataMissionsUse = record;
  Modules::ResetGame();
  for (int i = 0; i < 9; ++i) rig.Pick(TypeItems::missions);
  EXPECT_EQ(rig.count->text, "9/10");
  EXPECT_EQ(rig.icon->sprite, "Icons/MissionHeart");
  EXPECT_TRUE(Modules::panelMissions->activeSelf());

  Modules::ResetGame();  // the run ended one token short
  EXPECT_EQ(Modules::runItemMissions, 0);
  // Calling the update without a pickup adds nothing to the count; it only brings the text to
  // "0/10".
  Modules::UpdateValueMissions();
  EXPECT_EQ(rig.count->text, "0/10");
  EXPECT_EQ(Modules::dataMissionsUse, record);

  for (int i = 0; i < 10; ++i) rig.Pick(TypeItems::missions);
  EXPECT_EQ(rig.rewards, (std::vector<std::pair<int, int>>{{0, 500}}));
  EXPECT_TRUE(Modules::dataMissionsUse.empty());
  EXPECT_EQ(Modules::dataMissionsOld, record);
  EXPECT_EQ(GoalRig::Saved("SaveDataMissions"), "");
  EXPECT_EQ(GoalRig::Saved("SaveDataMissionsOld"), record);
  EXPECT_FALSE(Modules::newMissions);
  EXPECT_FALSE(Modules::panelMissions->activeSelf());
  rig.Pick(TypeItems::missions);
  EXPECT_EQ(rig.rewards.size(), 1u) << "a retired mission pays nothing more";
}

TEST(GoalProgress, LettersCountOnlyInTheirPlaceOfTheWord) {
  // A letter counts when its place is the next one open. With R0, N2, U1 the N arrives while place
  // 1 is open and is passed over, then U fills it: 2 collected. With L0, O1, O1, P3 the second O
  // names a filled place, so place 2 stays open and P is passed over as well.
  const struct {
    const char* name;
    const char* record;
    std::vector<std::pair<const char*, int>> picks;  // letter and its place on its token
    int collected;
    bool completed;
  } cases[] = {
      {"the third letter before the second", "C;d;RUN;0;300,600", {{"R", 0}, {"N", 2}, {"U", 1}}, 2, false},
      {"in order", "C;d;RUN;0;300,600", {{"R", 0}, {"U", 1}, {"N", 2}}, 3, true},
      {"one token for a letter written twice", "C;d;LOOP;1;1,3", {{"L", 0}, {"O", 1}, {"O", 1}, {"P", 3}}, 2, false},
      {"each O on its own token", "C;d;LOOP;1;1,3", {{"L", 0}, {"O", 1}, {"O", 2}, {"P", 3}}, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GoalRig rig;
    Modules::dataChallengeUse = c.record;
    // The record has to be in place before the reset, since the run's start draws the bonus from
    // the record's range.
    Modules::ResetGame();
    for (const auto& [letter, place] : c.picks) rig.Letter(letter, place);
    EXPECT_EQ(static_cast<int>(Modules::listTextColect.size()), c.collected);
    EXPECT_EQ(rig.rewards.size(), c.completed ? 1u : 0u);
    // The banner is read only for an unfinished word, because completing it closes the panel.
    if (!c.completed) {
      const auto [word, yellow] = rig.Banner();
      // Field 2 is the word. The banner shows all of its letters, collected or not, and only the
      // colour tells them apart.
      EXPECT_EQ(word, SplitRecord(c.record)[2]);
      EXPECT_EQ(yellow, c.collected);
    } else {
      EXPECT_EQ(Modules::dataChallengeOld, c.record);
      EXPECT_FALSE(Modules::panelChallenge->activeSelf());
    }
  }
}

TEST(GoalProgress, TheChallengesAmountIsDrawnFromItsRangeAtEveryRunStart) {
  GoalRig rig;
  // The upper end is left out: 300,303 can give 300, 301 or 302.
  Modules::dataChallengeUse = "C;d;RUN;0;300,303";
  std::vector<int> seen;
  for (int run = 0; run < 40; ++run) {
    Modules::ResetGame();
    seen.push_back(Modules::totalBonusChallenge);
    EXPECT_GE(Modules::totalBonusChallenge, 300);
    EXPECT_LT(Modules::totalBonusChallenge, 303);
  }
  // Forty equal draws from three values would be extremely unlikely, so differing extremes show
  // that the amount is drawn anew and not kept from the first run.
  EXPECT_NE(*std::min_element(seen.begin(), seen.end()), *std::max_element(seen.begin(), seen.end()));
  rig.Letter("R", 0);
  rig.Letter("U", 1);
  // Read before the last letter, so the expected reward does not depend on what completing the
  // word does to the total.
  const int drawn = Modules::totalBonusChallenge;
  rig.Letter("N", 2);
  EXPECT_EQ(rig.rewards, (std::vector<std::pair<int, int>>{{0, drawn}}));
}

}  // namespace
}  // namespace zv
