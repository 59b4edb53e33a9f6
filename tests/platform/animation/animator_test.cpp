/*
 * Drives state machines through real engine frames and checks the current state, its normalized
 * time, the pose and the messages sent. Most tests share one dialog controller, set triggers or
 * jump to a state, step the engine, and compare. Entering a state by trigger uses up a frame
 * without advancing the new state, so frame counts include one extra step for it. Several tests
 * act on the animator from inside an event handler, where the order of pose, event and transition
 * matters.
 */
#include <gtest/gtest.h>

#include "animation_test_support.h"

namespace zv {
namespace {

using testing_support::AnimationFixture;
using testing_support::MessageLog;

// The dialog machine the game uses: Closed --TriOpen--> Opening --(end)--> Open
// --TriClose--> Closing --(end)--> Closed; any state --TriPlay--> Play, a clip ending in
// StartMainGame.
class AnimatorTest : public AnimationFixture {
 protected:
  // Each call builds a new controller, so a test can add states or transitions without affecting
  // others. Closed comes first and has no clip: it is the default state, and it waits there for a
  // trigger.
  static std::shared_ptr<AnimatorController> DialogController() {
    auto open = Slide("Opening");
    auto close = std::make_shared<AnimationClip>("Closing", 1.0f);
    close->AddPositionCurve("Body/ArmL", {{0.0f, glm::vec3(1, 0, 0)}, {1.0f, glm::vec3(0)}});
    // The event shares its time with the exit to Closed, so the order of the two within one frame
    // matters.
    close->AddEvent(1.0f, "DeactiveBox");
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f);
    // Idle moves Body and leaves ArmL alone, so the arm keeps the end pose of Opening while Open
    // is running.
    idle->AddPositionCurve("Body", {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 1, 0)}});
    auto play = std::make_shared<AnimationClip>("Play", 0.5f);
    play->AddEvent(0.5f, "StartMainGame");

    auto c = std::make_shared<AnimatorController>();
    c->AddState("Closed", nullptr)
        .AddState("Opening", open)
        .AddState("Open", idle, /*loop=*/true)
        .AddState("Closing", close)
        .AddState("Play", play)
        .AddTriggerTransition("Closed", "Opening", "TriOpen")
        .AddExitTransition("Opening", "Open")
        .AddTriggerTransition("Open", "Closing", "TriClose")
        .AddExitTransition("Closing", "Closed")
        .AddTriggerTransition(AnimatorTransition::kAnyState, "Play", "TriPlay");
    return c;
  }

  Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller = DialogController()) {
    // The controller is set inside the batch, so it is in place before the animator starts up.
    World::LifecycleBatch batch(world());
    rig = MakeRig();
    log = rig->AddComponent<MessageLog>();
    auto* a = rig->AddComponent<Animator>();
    a->SetController(std::move(controller));
    return a;
  }
  float ArmX() { return Node(rig, "Body/ArmL")->localPosition().x; }

  GameObject* rig = nullptr;
  MessageLog* log = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  Animator* a = MakeAnimator();
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Closed"));
}

TEST_F(AnimatorTest, TriggerTransitionConsumesTheTrigger) {
  Animator* a = MakeAnimator();
  a->SetTrigger("TriOpen");
  // This frame only takes the trigger and enters Opening at time zero. The two frames after it
  // bring the state to 0.5.
  engine.Frame(0.25f);
  EXPECT_TRUE(a->IsInState("Opening"));
  EXPECT_FALSE(a->IsTriggerSet("TriOpen"));
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(ArmX(), 0.5f);
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt) {
  Animator* a = MakeAnimator();
  // A trigger that no transition can use stays set instead of expiring.
  a->SetTrigger("TriClose");  // nothing leaves Closed on TriClose
  Frames(3, 0.25f);
  EXPECT_TRUE(a->IsInState("Closed"));
  EXPECT_TRUE(a->IsTriggerSet("TriClose"));
  a->SetTrigger("TriOpen");
  Frames(6, 0.25f);  // Opening runs out into Open, where the old trigger is taken at once
  EXPECT_TRUE(a->IsInState("Closing"));
  EXPECT_FALSE(a->IsTriggerSet("TriClose"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  Animator* a = MakeAnimator();
  a->SetTrigger("TriOpen");
  a->ResetTrigger("TriOpen");
  Frames(3, 0.25f);
  EXPECT_TRUE(a->IsInState("Closed"));
}

TEST_F(AnimatorTest, ExitTimeTransitionHappensAtTheClipEnd) {
  Animator* a = MakeAnimator();
  a->Play("Opening");
  // The steps stop at 0.75, 0.875 and exactly 1.0, which shows that the exit happens on reaching
  // the end and not a frame earlier or later.
  const struct {
    float dt;
    int frames;
    const char* state;
  } steps[] = {{0.25f, 3, "Opening"}, {0.125f, 1, "Opening"}, {0.125f, 1, "Open"}};
  for (const auto& s : steps) {
    Frames(s.frames, s.dt);
    EXPECT_EQ(a->GetCurrentStateName(), s.state) << engine.time().time();
  }
  EXPECT_FLOAT_EQ(ArmX(), 1.0f) << "the end pose of Opening stays";
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, LoopingStateCountsCyclesInNormalizedTime) {
  Animator* a = MakeAnimator();
  a->Play("Open");
  // Ten frames make 2.5 s of a one-second loop. The normalized time keeps the whole cycles, while
  // the pose is sampled at the fraction, 0.5.
  Frames(10, 0.25f);
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 2.5f);
  EXPECT_FLOAT_EQ(Node(rig, "Body")->localPosition().y, 0.5f);
}

TEST_F(AnimatorTest, PlayJumpsToTheStateAtTimeZero) {
  Animator* a = MakeAnimator();
  a->Play("Open");
  Frames(3, 0.25f);
  // Play takes effect immediately, so state and time are checked without stepping the engine. An
  // unknown name returns false and leaves the current state running.
  ASSERT_TRUE(a->Play("Opening"));
  EXPECT_TRUE(a->IsInState("Opening"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_FALSE(a->Play("Nowhere"));
  EXPECT_TRUE(a->IsInState("Opening"));
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
  Animator* a = MakeAnimator();
  a->keepStateOnDisable = true;  // so what stands still can be seen
  a->Play("Opening");
  engine.Frame(0.25f);
  a->SetEnabled(false);
  // Triggers can be set while the animator is disabled. This one waits through eight frames and is
  // taken on the first frame after enabling.
  a->SetTrigger("TriPlay");
  Frames(8, 0.25f);
  EXPECT_TRUE(a->IsInState("Opening"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(ArmX(), 0.25f);
  EXPECT_TRUE(a->IsTriggerSet("TriPlay")) << "not consumed";
  a->SetEnabled(true);
  engine.Frame(0.25f);
  EXPECT_TRUE(a->IsInState("Play"));
  EXPECT_FALSE(a->IsTriggerSet("TriPlay"));
}

TEST_F(AnimatorTest, DisablingResetsToTheDefaultStateUnlessKept) {
  // Without keepStateOnDisable, switching the object off loses the parameters as well as the
  // state; with it, both survive.
  for (bool keep : {false, true}) {
    Animator* a = MakeAnimator();
    a->keepStateOnDisable = keep;
    a->SetBool("Seen", true);
    a->Play("Open");
    engine.Frame(0.25f);
    rig->SetActive(false);
    rig->SetActive(true);
    EXPECT_EQ(a->GetCurrentStateName(), keep ? "Open" : "Closed") << keep;
    EXPECT_EQ(a->GetBool("Seen"), keep) << keep;
    world().Destroy(rig);
    engine.Frame(0);
  }
}

TEST_F(AnimatorTest, ConditionsMustAllHold) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("A", nullptr).AddState("B", nullptr);
  AnimatorTransition t;
  t.from = "A";
  t.to = "B";
  t.conditions = {{AnimatorCondition::Kind::Trigger, "Go", 0},
                  {AnimatorCondition::Kind::BoolTrue, "Ready", 0},
                  {AnimatorCondition::Kind::FloatGreater, "Speed", 2.0f}};
  c->AddTransition(t);
  c->SetDefaultFloat("Speed", 3.0f);
  struct Case {
    bool go, ready;
    float speed;
    bool moves;
  };
  // Apart from the first, each case breaks exactly one condition. The last fails because a speed
  // of 1 is not greater than 2.
  const Case cases[] = {{true, true, 3, true}, {true, false, 3, false}, {false, true, 3, false}, {true, true, 1, false}};
  for (const Case& k : cases) {
    // The animators share one controller but must hold their own parameters. The second case
    // leaves Go set, and if that leaked into the third, where the other two conditions hold, it
    // would move by mistake.
    Animator* a = MakeAnimator(c);
    if (k.go) a->SetTrigger("Go");
    a->SetBool("Ready", k.ready);
    a->SetFloat("Speed", k.speed);
    engine.Frame(0.25f);
    EXPECT_EQ(a->IsInState("B"), k.moves) << k.go << k.ready << k.speed;
    EXPECT_EQ(a->IsTriggerSet("Go"), k.go && !k.moves) << "only a taken transition consumes";
    world().Destroy(rig);
    engine.Frame(0);
  }
}

TEST_F(AnimatorTest, EndEventFiresOnceAndTheStateHolds) {
  Animator* a = MakeAnimator();
  a->SetTrigger("TriPlay");
  // One frame enters Play and the other eleven cover 1.375 s of a half-second clip. With no way
  // out, the state stays and its normalized time runs on past 1, but the event must not fire
  // again.
  Frames(12, 0.125f);
  EXPECT_EQ(log->Count("StartMainGame"), 1);
  EXPECT_TRUE(a->IsInState("Play"));
  EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, CloseEventFiresBeforeTheExitAndCanSwitchTheBoxOff) {
  Animator* a = MakeAnimator();
  a->Play("Open");
  // The handler switches off the very object being updated. The pose must already be written by
  // then, as nothing will animate the arm afterwards.
  log->onMessage = [this](const std::string& m) {
    if (m == "DeactiveBox") rig->SetActive(false);
  };
  a->SetTrigger("TriClose");
  Frames(8, 0.25f);
  EXPECT_EQ(log->received, (std::vector<std::string>{"DeactiveBox"}));
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_FLOAT_EQ(ArmX(), 0.0f) << "the last pose of Closing was applied before the switch-off";
  EXPECT_EQ(a->GetCurrentStateName(), "Closed") << "reset on disable";
}

TEST_F(AnimatorTest, LoopingStateEventFiresEveryCycle) {
  auto clip = std::make_shared<AnimationClip>("Pulse", 0.5f);
  clip->AddEvent(0.25f, "Beat");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Pulse", clip, /*loop=*/true);
  MakeAnimator(c);
  // The fourth step ends exactly at 1.25, so the third beat counts only because a frame includes
  // its end time.
  Frames(4, 0.3125f);  // 1.25 s: beats at 0.25, 0.75, 1.25
  EXPECT_EQ(log->Count("Beat"), 3);
}

TEST_F(AnimatorTest, HandlerCallingPlayOnTheSameAnimatorWins) {
  Animator* a = MakeAnimator();
  // The event arrives in the second frame, in the middle of the update. The jump to Open must
  // outlast the rest of that update and the two frames that follow.
  log->onMessage = [&](const std::string& m) {
    if (m == "StartMainGame") a->Play("Open");
  };
  a->Play("Play");
  Frames(4, 0.25f);
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_EQ(log->Count("StartMainGame"), 1);
}

TEST_F(AnimatorTest, HandlerThatDestroysTheObjectDoesNotCrash) {
  Animator* a = MakeAnimator();
  log->onMessage = [this](const std::string&) { world().Destroy(rig); };
  a->Play("Play");
  // The event at 0.5 fires in the second frame, leaving two more to run after the object is gone.
  Frames(4, 0.25f);
  EXPECT_EQ(world().Find("Rig"), nullptr);
}

TEST_F(AnimatorTest, TransitionDurationBlendsTheOldPoseOut) {
  auto c = DialogController();
  auto back = std::make_shared<AnimationClip>("Back", 1.0f);
  // Both keys are equal, so the target pose is a constant -1 and the result depends only on the
  // blend weight and the old state.
  back->AddPositionCurve("Body/ArmL", {{0.0f, glm::vec3(-1, 0, 0)}, {1.0f, glm::vec3(-1, 0, 0)}});
  c->AddState("Back", back);
  AnimatorTransition t;
  t.from = "Opening";
  t.to = "Back";
  t.conditions = {{AnimatorCondition::Kind::Trigger, "Back", 0}};
  t.duration = 0.5f;
  c->AddTransition(t);
  Animator* a = MakeAnimator(c);
  a->Play("Opening");
  Frames(2, 0.25f);  // ArmL at 0.5
  a->SetTrigger("Back");
  engine.Frame(0.25f);  // Opening reaches 0.75, the transition starts
  EXPECT_TRUE(a->IsInTransition());
  // The old state keeps advancing during the blend: 0.5 * 1.0 + 0.5 * -1 = 0. Had it been frozen
  // at 0.75, the arm would be at -0.125.
  engine.Frame(0.25f);  // half way: Opening at 1.0 mixed halfway to -1
  EXPECT_NEAR(ArmX(), 0.0f, 1e-5f);
  engine.Frame(0.25f);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_NEAR(ArmX(), -1.0f, 1e-5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  const struct {
    AnimationUpdateMode mode;
    const char* state;
  } cases[] = {{AnimationUpdateMode::Normal, "Opening"}, {AnimationUpdateMode::UnscaledTime, "Open"}};
  // Six frames allow one to take the trigger and four to finish Opening, so the unscaled animator
  // gets to Open with a frame to spare.
  engine.time().SetTimeScale(0);
  for (const auto& c : cases) {
    Animator* a = MakeAnimator();
    a->updateMode = c.mode;
    a->SetTrigger("TriOpen");
    Frames(6, 0.25f);
    // With scaled time the trigger is still taken (a zero step is a step), but time stands.
    EXPECT_EQ(a->GetCurrentStateName(), c.state) << static_cast<int>(c.mode);
    world().Destroy(rig);
    engine.Frame(0);
  }
}

}  // namespace
}  // namespace zv
