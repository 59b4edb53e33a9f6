// The desktop's rewarded video: watched only when its countdown ran out, on real time even
// over a frozen game; closed early it is not; one at a time.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/services/sponsor_screen_video.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

struct SponsorRig {
  SponsorRig() { engine.time().SetTimeScale(0.0f); }  // the run behind is frozen
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Frame(1.0f / 60.0f);
  }
  GameObject* Screen() { return engine.world().Find("SponsorScreen"); }
  void Request() {
    video.Play("3", [this](bool watched) { answers.push_back(watched); });
  }

  // The world goes first: a screen still showing answers into the video and the list.
  std::vector<bool> answers;
  SponsorScreenVideo video;
  Engine engine;
};

TEST(SponsorScreenVideo, WatchedWhenTheCountdownRunsOut) {
  SponsorRig rig;
  rig.video.seconds = 3.0f;
  rig.Request();
  EXPECT_FALSE(rig.video.Ready());
  rig.Run(1.2f);
  ASSERT_NE(rig.Screen(), nullptr);
  EXPECT_EQ(rig.engine.world().Find("SponsorScreen/Countdown/Number")->GetComponent<Text>()->text, "2");
  EXPECT_TRUE(rig.answers.empty());
  rig.Run(2.0f);
  EXPECT_EQ(rig.answers, std::vector<bool>{true});
  EXPECT_EQ(rig.Screen(), nullptr);
  EXPECT_TRUE(rig.video.Ready());
}

TEST(SponsorScreenVideo, ClosedEarlyItIsNotWatchedAndASecondRequestWaitsItsTurn) {
  SponsorRig rig;
  rig.Request();
  rig.Request();  // refused while the first plays
  EXPECT_EQ(rig.answers, std::vector<bool>{false});
  rig.Run(1.0f);
  rig.engine.world().Find("SponsorScreen/ButtonClose")->GetComponent<Button>()->onClick.Invoke();
  rig.Run(0.1f);
  EXPECT_EQ(rig.answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(rig.Screen(), nullptr);
  rig.Run(6.0f);
  EXPECT_EQ(rig.answers.size(), 2u) << "a closed screen answers once";
}

TEST(SponsorScreenVideo, AScreenTakenAwayWithItsSceneAnswersUnwatched) {
  SponsorRig rig;
  rig.Request();
  rig.Run(0.5f);
  rig.engine.world().Destroy(rig.Screen());
  rig.Run(0.1f);
  EXPECT_EQ(rig.answers, std::vector<bool>{false});
  EXPECT_TRUE(rig.video.Ready());
}

}  // namespace
}  // namespace zv
