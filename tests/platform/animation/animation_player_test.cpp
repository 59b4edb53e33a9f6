/*
 * Plays clips on a small rig through real engine frames and checks the resulting state times, node
 * poses and received messages. A typical test builds a player, steps the engine by fixed amounts,
 * then reads the clip state and the transform it drives. Frame steps are binary fractions such as
 * 0.25 or 0.0625, so sums land exactly on key and event times. The message log sits on the same
 * object as the player, which lets tests count events and also interfere with the player from
 * inside an event.
 */
#include <gtest/gtest.h>

#include "animation_test_support.h"

namespace zv {
namespace {

using testing_support::AnimationFixture;
using testing_support::MessageLog;

class AnimationPlayerTest : public AnimationFixture {
 protected:
  // A rig whose Animation holds the given clips; the first one is the default.
  Animation* MakePlayer(const std::vector<std::shared_ptr<AnimationClip>>& clips, bool autoPlay = true) {
    // The batch spans the whole set-up, so playAutomatically and the default clip are in place
    // before the player starts up. Each call overwrites rig and log, so a test that loops over
    // cases destroys the old rig first.
    World::LifecycleBatch batch(world());
    rig = MakeRig();
    log = rig->AddComponent<MessageLog>();
    auto* anim = rig->AddComponent<Animation>();
    anim->playAutomatically = autoPlay;
    for (const auto& c : clips) anim->AddClip(c, c->name());
    if (!clips.empty()) anim->SetClip(clips.front());
    return anim;
  }
  float ArmX() { return Node(rig, "Body/ArmL")->localPosition().x; }

  GameObject* rig = nullptr;
  MessageLog* log = nullptr;
};

TEST_F(AnimationPlayerTest, WrapModesDecideWhereTimeAndPoseEnd) {
  struct Case {
    WrapMode mode;
    bool stillPlaying;
    float time;  // state time after 1.25 s
    float armX;  // pose after 1.25 s
  };
  // Five frames of 0.25 make 1.25 s on a one-second clip. Loop wraps the state time itself to
  // 0.25, whereas PingPong keeps 1.25 as its time and only the sampled pose is folded back, to 2 -
  // 1.25 = 0.75.
  const Case cases[] = {
      {WrapMode::Default, false, 1.0f, 1.0f},     // once: stops, last pose stays
      {WrapMode::Once, false, 1.0f, 1.0f},
      {WrapMode::Loop, true, 0.25f, 0.25f},       // wraps
      {WrapMode::ClampForever, true, 1.0f, 1.0f}, // holds the end while playing
      {WrapMode::PingPong, true, 1.25f, 0.75f},   // on its way back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Animation* anim = MakePlayer({Slide("Move", c.mode)});
    Frames(5, 0.25f);
    EXPECT_EQ(anim->IsPlaying("Move"), c.stillPlaying);
    EXPECT_EQ(anim->isPlaying(), c.stillPlaying);
    EXPECT_FLOAT_EQ((*anim)["Move"]->time, c.time);
    EXPECT_NEAR(ArmX(), c.armX, 1e-5f);
    world().Destroy(rig);
    // A zero-length frame lets the world finish the destroy before the next case builds its rig,
    // with no animation time passing.
    engine.Frame(0);
  }
}

TEST_F(AnimationPlayerTest, OnceClipStoppedAtItsEndStaysPutAfterwards) {
  Animation* anim = MakePlayer({Slide("Move")});
  Frames(8, 0.25f);
  EXPECT_FALSE(anim->isPlaying());
  // The arm is moved by hand after the clip has ended; another write from the clip would pull it
  // back to 1.
  Node(rig, "Body/ArmL")->SetLocalPosition(glm::vec3(5, 0, 0));
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(ArmX(), 5.0f) << "a stopped clip must not keep writing its pose";
}

TEST_F(AnimationPlayerTest, PlayStopsTheOthersAndRestartsFromZero) {
  auto lift = std::make_shared<AnimationClip>("Lift", 1.0f);
  lift->AddPositionCurve("Body", {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 2, 0)}});
  Animation* anim = MakePlayer({Slide("Move", WrapMode::Loop), lift});
  Frames(2, 0.25f);
  // Move has reached 0.5 by now. Play resets its time to zero but does not rewind the pose, which
  // is why ArmX is still 0.5 further down.
  ASSERT_TRUE(anim->Play("Lift"));
  EXPECT_FALSE(anim->IsPlaying("Move"));
  EXPECT_FLOAT_EQ((*anim)["Move"]->time, 0.0f);
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ((*anim)["Lift"]->time, 0.25f);
  EXPECT_FLOAT_EQ(ArmX(), 0.5f) << "the stopped clip leaves its pose, no longer advancing";
  // Lift rises 2 units in one second, so a quarter second gives 0.5.
  EXPECT_FLOAT_EQ(Node(rig, "Body")->localPosition().y, 0.5f);

  // Playing a clip that is already running rewinds it at once, with no frame needed in between.
  ASSERT_TRUE(anim->Play("Lift"));
  EXPECT_FLOAT_EQ((*anim)["Lift"]->time, 0.0f);
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_TRUE(anim->IsPlaying("Lift")) << "a failed Play changes nothing";
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationPlayerTest, SpeedScalesAdvance) {
  const struct {
    float speed;
    float time;
  } cases[] = {{0.5f, 0.25f}, {1.0f, 0.5f}, {1.5f, 0.75f}, {0.0f, 0.0f}};
  // Two frames of 0.25 give 0.5 s times the speed, so 1.5 yields 0.75 and 0 never leaves the
  // start. The clip lasts one second, which makes the normalized time equal to the plain time.
  for (const auto& c : cases) {
    Animation* anim = MakePlayer({Slide("Move")});
    (*anim)["Move"]->speed = c.speed;
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ((*anim)["Move"]->time, c.time) << c.speed;
    EXPECT_FLOAT_EQ((*anim)["Move"]->normalizedTime(), c.time) << c.speed;
    world().Destroy(rig);
    engine.Frame(0);
  }
}

TEST_F(AnimationPlayerTest, EventsFireOncePerCrossing) {
  struct Case {
    const char* what;
    WrapMode mode;
    float dt;
    int frames;
    int expected;
  };
  // The event sits at 0.25. In the second case the first frame ends exactly there and the next one
  // starts there, yet it must count once. The loop cases run 24 * 0.125 = 3 s and 8 * 0.3125 = 2.5
  // s; both pass 0.25, 1.25 and 2.25, so both expect three hits.
  const Case cases[] = {
      {"small steps over it", WrapMode::Once, 0.0625f, 24, 1},
      {"landing exactly on it", WrapMode::Once, 0.25f, 8, 1},
      {"one big frame over it", WrapMode::Once, 0.3125f, 1, 1},
      {"looping: once a cycle", WrapMode::Loop, 0.125f, 24, 3},
      {"looping with big frames", WrapMode::Loop, 0.3125f, 8, 3},
  };
  for (const Case& c : cases) {
    // A new clip is built for each case, since adding the event to a shared one would pile up
    // duplicates.
    auto clip = Slide("Move", c.mode);
    clip->AddEvent(0.25f, "Hit", "left");
    MakePlayer({clip});
    Frames(c.frames, c.dt);
    EXPECT_EQ(log->Count("Hit:left"), c.expected) << c.what;
    world().Destroy(rig);
    engine.Frame(0);
  }
}

TEST_F(AnimationPlayerTest, EventAtTheStartAndAtTheEndOfAOnceClip) {
  auto clip = Slide("Open");
  clip->AddEvent(0.0f, "Begin");
  clip->AddEvent(1.0f, "Done");
  MakePlayer({clip});
  // These 2.5 s run well beyond the end. Begin needs the first frame to include its own start
  // time, and Done must not repeat once the clip has stopped.
  Frames(10, 0.25f);
  EXPECT_EQ(log->received, (std::vector<std::string>{"Begin", "Done"}));
}

TEST_F(AnimationPlayerTest, PlayAutomaticallyRestartsWhenReactivated) {
  Animation* anim = MakePlayer({Slide("Open")});
  Frames(6, 0.25f);
  EXPECT_FALSE(anim->isPlaying());
  // Toggling the object restarts the default clip from zero, so one more frame puts the arm at
  // 0.25 instead of leaving it at the old end pose of 1.
  rig->SetActive(false);
  rig->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Open"));
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(ArmX(), 0.25f);

  Animation* manual = MakePlayer({Slide("Open")}, /*autoPlay=*/false);
  engine.Frame(0.25f);
  EXPECT_FALSE(manual->isPlaying());
}

TEST_F(AnimationPlayerTest, CrossFadeBlendsThenStopsTheOldClip) {
  auto lift = std::make_shared<AnimationClip>("Hold", 1.0f);
  // ClampForever keeps both clips playing past their ends. A Once clip would have stopped after a
  // second and left nothing to fade from.
  lift->wrapMode = WrapMode::ClampForever;
  lift->AddPositionCurve("Body/ArmL", {{0.0f, glm::vec3(-1, 0, 0)}, {1.0f, glm::vec3(-1, 0, 0)}});
  auto still = Slide("Still", WrapMode::ClampForever);
  Animation* anim = MakePlayer({still, lift});
  Frames(5, 0.25f);  // Still holds ArmL at x = 1
  // After 0.25 s of the 0.5 s fade both weights are one half: 0.5 * 1 + 0.5 * -1 = 0. The second
  // frame completes the fade, and only then does the old clip stop.
  ASSERT_TRUE(anim->CrossFade("Hold", 0.5f));
  engine.Frame(0.25f);
  EXPECT_NEAR(ArmX(), 0.0f, 1e-5f) << "half way between 1 and -1";
  EXPECT_TRUE(anim->IsPlaying("Still"));
  engine.Frame(0.25f);
  EXPECT_FALSE(anim->IsPlaying("Still"));
  EXPECT_TRUE(anim->IsPlaying("Hold"));
  EXPECT_NEAR(ArmX(), -1.0f, 1e-5f);
}

TEST_F(AnimationPlayerTest, PlayQueuedStartsWhenTheCurrentClipEnds) {
  auto lift = std::make_shared<AnimationClip>("Lift", 1.0f);
  lift->AddPositionCurve("Body", {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 2, 0)}});
  Animation* anim = MakePlayer({Slide("Move"), lift});
  ASSERT_TRUE(anim->PlayQueued("Lift"));
  Frames(3, 0.25f);
  EXPECT_FALSE(anim->IsPlaying("Lift"));
  // The fourth frame brings Move to its end at 1.0 and starts Lift at time zero, so the next frame
  // shows Lift at 0.25 and a height of 2 * 0.25 = 0.5.
  engine.Frame(0.25f);
  EXPECT_TRUE(anim->IsPlaying("Lift"));
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(Node(rig, "Body")->localPosition().y, 0.5f);
}

TEST_F(AnimationPlayerTest, SamplesNestedNodePositionAndRotation) {
  auto clip = std::make_shared<AnimationClip>("Wave", 1.0f);
  clip->AddPositionCurve("Body/ArmL", {{0.0f, glm::vec3(0, 1, 0)}, {1.0f, glm::vec3(2, 1, 4)}});
  clip->AddRotationCurve("Body/ArmL", {{0.0f, glm::quat(1, 0, 0, 0)},
                                       {1.0f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}});
  clip->AddEulerCurve("Body", {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 0, 60)}});
  clip->AddScaleCurve("", {{0.0f, glm::vec3(1)}, {1.0f, glm::vec3(3)}});
  MakePlayer({clip});
  // The two frames together reach 0.5 s, the middle of the clip, so each expected value below is
  // halfway between its two keys.
  engine.Frame(0.5f * 0.5f);
  engine.Frame(0.25f);
  Transform* arm = Node(rig, "Body/ArmL");
  EXPECT_NEAR(glm::distance(arm->localPosition(), glm::vec3(1, 1, 2)), 0.0f, 1e-5f);
  const glm::quat expected = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  // The absolute value is needed because a quaternion and its negative stand for the same
  // rotation.
  EXPECT_NEAR(std::fabs(glm::dot(arm->localRotation(), expected)), 1.0f, 1e-5f);
  EXPECT_NEAR(Node(rig, "Body")->localEulerAngles().z, 30.0f, 1e-3f);
  EXPECT_NEAR(rig->transform()->localScale().x, 2.0f, 1e-5f);
}

TEST_F(AnimationPlayerTest, ActiveCurveStepsChildOnAndOff) {
  auto clip = std::make_shared<AnimationClip>("Blink", 1.0f);
  clip->AddActiveCurve("Body/ArmL", {{0.0f, true}, {0.5f, false}, {1.0f, true}});
  MakePlayer({clip});
  GameObject* arm = Node(rig, "Body/ArmL")->gameObject();
  // The samples fall at 0.25, 0.5, 0.75 and 1.0, and a key counts from its own time on. The last
  // one also shows that the curve still reaches the node while it is inactive, as otherwise
  // nothing could switch it back on.
  const bool expected[] = {true, false, false, true};
  for (bool e : expected) {
    engine.Frame(0.25f);
    EXPECT_EQ(arm->activeSelf(), e) << engine.time().time();
  }
}

TEST_F(AnimationPlayerTest, MissingNodeIsSkippedAndPickedUpOnceItExists) {
  auto clip = Slide("Move", WrapMode::Loop);
  clip->AddPositionCurve("Body/Hat", {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 0, 4)}});
  Animation* anim = MakePlayer({clip});
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(ArmX(), 0.25f) << "the other curves still play";
  // The path had no node on the first frame. A failed lookup must not be remembered for good: at
  // 0.5 s the new node is expected at 4 * 0.5 = 2.
  GameObject* hat = world().CreateGameObject("Hat", Node(rig, "Body"));
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(hat->transform()->localPosition().z, 2.0f);

  // Moved elsewhere, it is no longer this rig's Body/Hat.
  hat->transform()->SetParent(nullptr, false);
  // Zero is a telltale here: a player still bound to the moved node would write 4 * 0.75 = 3 on
  // the next frame.
  hat->transform()->SetLocalPosition(glm::vec3(0));
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(hat->transform()->localPosition().z, 0.0f);
  EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationPlayerTest, InstantiatedCopiesAnimateTheirOwnNodes) {
  GameObject* prefab = nullptr;
  {
    World::LifecycleBatch batch(world());
    prefab = world().CreateTemplate("Coin");
    GameObject* body = world().CreateTemplate("Body", prefab->transform());
    world().CreateTemplate("ArmL", body->transform());
    prefab->AddComponent<Animation>()->SetClip(Slide("Spin", WrapMode::Loop));
  }
  // A copy of an already-bound player must not keep driving the original's nodes.
  GameObject* first = world().Instantiate(*prefab);
  engine.Frame(0.25f);
  // The second copy is made from a player that has already run for a frame. It begins at its own
  // time zero, so it ends at 0.25 while the first reaches 0.5, and the template's arm never moves.
  GameObject* second = world().Instantiate(*first);
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(Node(prefab, "Body/ArmL")->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(Node(first, "Body/ArmL")->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(Node(second, "Body/ArmL")->localPosition().x, 0.25f);
}

TEST_F(AnimationPlayerTest, HandlerThatDestroysTheObjectDoesNotCrash) {
  auto clip = Slide("Pop");
  clip->AddEvent(0.25f, "Gone");
  MakePlayer({clip});
  // The destroy comes from inside event delivery, while the player is still in its update. The
  // remaining frames then run without it.
  log->onMessage = [this](const std::string&) { world().Destroy(rig); };
  // Taken after the player was made, so the count includes it and must drop by exactly one.
  const size_t before = system.RegisteredCount();
  Frames(4, 0.25f);
  EXPECT_EQ(world().Find("Rig"), nullptr);
  EXPECT_EQ(system.RegisteredCount(), before - 1);
}

TEST_F(AnimationPlayerTest, HandlerThatDeactivatesOrReplaysCutsTheFrameShort) {
  struct Case {
    const char* what;
    std::function<void(Animation*, GameObject*)> react;
    std::vector<std::string> expected;  // after one big frame over both events
  };
  const Case cases[] = {
      {"deactivate", [](Animation*, GameObject* go) { go->SetActive(false); }, {"A"}},
      {"replay", [](Animation* a, GameObject*) { a->Play("Pop"); }, {"A"}},
      {"ignore", [](Animation*, GameObject*) {}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    auto clip = Slide("Pop");
    clip->AddEvent(0.125f, "A");
    clip->AddEvent(0.25f, "B");
    Animation* anim = MakePlayer({clip});
    // The player and its object are captured by value, because rig is a member that the next
    // MakePlayer call overwrites. Reacting only to A keeps B as the probe for whether delivery
    // went on.
    log->onMessage = [&, anim, go = rig](const std::string& m) {
      if (m == "A") c.react(anim, go);
    };
    // One step of 0.3125 crosses both events. Once the handler for A switches the object off or
    // restarts the clip, B belongs to a playback that no longer applies and must be dropped.
    engine.Frame(0.3125f);
    EXPECT_EQ(log->received, c.expected) << c.what;
    world().Destroy(rig);
    engine.Frame(0);
  }
}

TEST_F(AnimationPlayerTest, UpdateModeChoosesTheClock) {
  const struct {
    AnimationUpdateMode mode;
    float armX;
  } cases[] = {{AnimationUpdateMode::Normal, 0.0f}, {AnimationUpdateMode::UnscaledTime, 0.5f}};
  // With a scale of 0 the scaled step is zero while the unscaled one remains 0.25, so two frames
  // move only the unscaled player, to 0.5.
  engine.time().SetTimeScale(0);
  for (const auto& c : cases) {
    Animation* anim = MakePlayer({Slide("Pause")});
    anim->updateMode = c.mode;
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(ArmX(), c.armX) << static_cast<int>(c.mode);
    world().Destroy(rig);
    engine.Frame(0);
  }
}

TEST_F(AnimationPlayerTest, DisabledPlayerStandsStill) {
  Animation* anim = MakePlayer({Slide("Move")});
  engine.Frame(0.25f);
  anim->SetEnabled(false);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ((*anim)["Move"]->time, 0.25f);
  EXPECT_FLOAT_EQ(ArmX(), 0.25f);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

TEST(AnimationSystemTest, PicksUpPlayersMadeBeforeItAndForgetsDestroyedOnes) {
  // This test needs its own engine, because the fixture creates the animation system before any
  // rig exists.
  Engine engine;
  GameObject* rig = nullptr;
  {
    World::LifecycleBatch batch(engine.world());
    rig = engine.world().CreateGameObject("Rig");
    engine.world().CreateGameObject("Body", rig->transform());
    auto clip = std::make_shared<AnimationClip>("Rise", 1.0f);
    clip->AddPositionCurve("Body", {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 1, 0)}});
    rig->AddComponent<Animation>()->SetClip(clip);
  }
  // Created after the player, the system has to find components that are already in the world, not
  // just those added later.
  AnimationSystem system(engine);
  EXPECT_EQ(AnimationSystem::Of(engine), &system);
  EXPECT_EQ(system.RegisteredCount(), 1u);
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(rig->transform()->Find("Body")->localPosition().y, 0.25f);
  engine.world().Destroy(rig);
  // The count is read after another frame, which gives the destroy time to take effect.
  engine.Frame(0.25f);
  EXPECT_EQ(system.RegisteredCount(), 0u);
}

}  // namespace
}  // namespace zv
