// The run's climb past the players on the ladder: one player a frame, the target moving up,
// the pop-ups not closer than 0.2 s, and a ladder that arrives after the panel has started.
#include "online_fixture.h"
#include "localisation/all_languages.h"
#include "online/load_list_enemy.h"
#include "online/opponent_ladder.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/terrain_controller.h"

namespace zv {
namespace {

class Ladder : public test::OnlineRig {
 protected:
  void SetUp() override {
    OnlineRig::SetUp();
    World& world = engine.world();
    track = world.CreateGameObject("Track")->AddComponent<TerrainController>();
    GameObject* panel = world.CreateGameObject("HighScoreNow");
    avatar = world.CreateGameObject("Avatar", panel->transform())->AddComponent<Image>();
    name = world.CreateGameObject("TextHighScore", panel->transform())->AddComponent<Text>();
    Modules::panelHighScoreNow = panel;
    Modules::textHighScore = world.CreateGameObject("Missing")->AddComponent<Text>();
    Modules::iconAvatarNull = "Icons/AvatarNull";
    GameObject* pop = world.CreateGameObject("EffectAvatar");
    world.CreateGameObject("Avatar", pop->transform())->AddComponent<Image>();
    world.CreateGameObject("TextHighScore", pop->transform())->AddComponent<Text>();
    pop->SetActive(false);
    track->effectAvatar = pop;
    track->containEffectAvatar = world.CreateGameObject("Pops");
    Modules::totalScore = 400;
    Frames(10);  // the clock past the first pop-up's gap
  }
  // The panel's start: the ladder's last player, or the own best when there is none.
  void StartPanel() {
    Modules::totalScoreNow = Modules::totalScore;
    if (!Modules::fbHighScore.empty()) {
      Modules::totalScoreNow = Modules::fbHighScore.back();
      name->text = Modules::fbNameEnemy.back();
    }
  }
  // One scoring frame at this run score.
  void RunAt(float score) {
    Modules::scorePlayer = score;
    engine.Frame(kDt);
    if (Modules::panelHighScoreNow->activeSelf()) OpponentLadder::CheckOvertake(*track);
  }
  std::vector<std::string> PopNames() {
    std::vector<std::string> names;
    for (Transform* t : track->containEffectAvatar->transform()->children())
      names.push_back(t->Find("TextHighScore")->gameObject()->GetComponent<Text>()->text);
    return names;
  }
  bool PanelShown() const { return Modules::panelHighScoreNow->activeSelf(); }

  TerrainController* track = nullptr;
  Image* avatar = nullptr;
  Text* name = nullptr;
};

TEST_F(Ladder, TheTargetClimbsOnePlayerAFrameAndThePopUpsKeepTheirGap) {
  LoadListEnemy::FillLadder("A;Null;900\nB;Null;500\nC;Null;400\nD;Null;300");
  StartPanel();
  EXPECT_EQ(Modules::totalScoreNow, 400.0f);
  RunAt(350);
  EXPECT_EQ(Modules::textHighScore->text, "50") << "the points still missing";
  RunAt(420);
  EXPECT_EQ(Modules::totalScoreNow, 500.0f);
  EXPECT_EQ(name->text, "B");
  EXPECT_EQ(avatar->sprite, "Icons/AvatarNull");
  Frames(10);
  RunAt(1000);  // past both remaining players at once
  EXPECT_EQ(Modules::totalScoreNow, 900.0f) << "one player a frame";
  EXPECT_TRUE(PanelShown());
  RunAt(1000);
  EXPECT_FALSE(PanelShown()) << "nobody left above";
  EXPECT_TRUE(Modules::fbHighScore.empty());
  EXPECT_EQ(PopNames(), (std::vector<std::string>{"C", "B"})) << "A's pop-up came 0.05 s after B's";
  Frames(25);
  EXPECT_TRUE(PopNames().empty()) << "pop-ups go after a second";
}

TEST_F(Ladder, PassingTheOwnBestWithNoLadderSaysSoAndEndsTheCheck) {
  StartPanel();
  RunAt(401);
  EXPECT_EQ(PopNames(), std::vector<std::string>{AllLanguages::Get(AllLanguages::playHighScore, Modules::indexLanguage)});
  EXPECT_FALSE(PanelShown());
}

TEST_F(Ladder, ALadderArrivingAfterThePanelStartedSkipsNobody) {
  struct Case {
    const char* answer;
    float nextTarget;
    size_t left;
  };
  // With the own row (400) on it, passing the own best passes that row; without it (the upload
  // failed), the lowest player above is next and still on the ladder.
  for (const Case c : {Case{"A;Null;900\nB;Null;500\nMe;Null;400", 500, 2}, Case{"A;Null;900\nB;Null;450", 450, 2}}) {
    SCOPED_TRACE(c.answer);
    Modules::panelHighScoreNow->SetActive(true);
    Modules::fbHighScore.clear();
    Modules::fbNameEnemy.clear();
    Modules::fbAvatarEnemy.clear();
    StartPanel();
    LoadListEnemy::FillLadder(c.answer);
    RunAt(410);
    EXPECT_EQ(Modules::totalScoreNow, c.nextTarget);
    EXPECT_EQ(Modules::fbHighScore.size(), c.left);
    EXPECT_TRUE(PanelShown());
    Frames(10);
  }
}

}  // namespace
}  // namespace zv
