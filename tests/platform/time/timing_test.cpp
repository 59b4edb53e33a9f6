/*
 * Steps a whole Engine by hand with made-up frame times, so delayed calls, coroutines and fixed
 * steps can be checked without a real clock. Behaviours on a test object note what ran in a log or
 * counter, and the tests compare that with what was due after a number of frames. Every test
 * starts with its own engine and world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"

namespace zv {
namespace {

struct Timed : Behaviour {
  std::vector<std::string> calls;
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override { t = engine.world().CreateGameObject("T")->AddComponent<Timed>(); }
  // Ten frames at the default step make 0.1 s, so a delay of 0.05 s is well past by then.
  void Run(int frames, float dt = 0.01f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  Engine engine;
  Timed* t = nullptr;
};

TEST_F(TimingTest, CancelInvokeAllOrByName) {
  t->Invoke("X", 0.05f, [this] { t->calls.push_back("X"); });
  t->Invoke("Y", 0.05f, [this] { t->calls.push_back("Y"); });
  t->Invoke("Z", 0.05f, [this] { t->calls.push_back("Z"); });
  t->CancelInvoke("X");
  EXPECT_FALSE(t->IsInvoking("X"));
  EXPECT_TRUE(t->IsInvoking("Y"));
  Run(10);
  // Y and Z fall due together and run in the order they were scheduled.
  EXPECT_EQ(t->calls, (std::vector<std::string>{"Y", "Z"}));

  t->calls.clear();
  t->Invoke("X", 0.05f, [this] { t->calls.push_back("X"); });
  t->InvokeRepeating("R", 0.0f, 0.02f, [this] { t->calls.push_back("R"); });
  t->CancelInvoke();
  EXPECT_FALSE(t->IsInvoking());
  Run(10);
  EXPECT_TRUE(t->calls.empty());
}

TEST_F(TimingTest, InvokeRepeatingKeepsItsRateAndRunsInDueOrder) {
  t->InvokeRepeating("Tick", 0.1f, 0.1f, [this] { t->calls.push_back("Tick"); });
  t->Invoke("Late", 0.25f, [this] { t->calls.push_back("Late"); });
  t->Invoke("Early", 0.05f, [this] { t->calls.push_back("Early"); });
  Run(35);  // 0.35 s
  // The due times are 0.05 for Early, 0.1, 0.2 and 0.3 for Tick, and 0.25 for Late. The run stops
  // at 0.35, before the fourth Tick.
  EXPECT_EQ(t->calls, (std::vector<std::string>{"Early", "Tick", "Tick", "Late", "Tick"}));
}

TEST_F(TimingTest, TimeScaleZeroFreezesScaledWorkButNotUnscaled) {
  struct Waits : Behaviour {
    bool scaledDone = false, realDone = false;
    Coroutine Scaled() {
      co_await WaitForSeconds(0.1f);
      scaledDone = true;
    }
    Coroutine Real() {
      co_await WaitForSecondsRealtime(0.1f);
      realDone = true;
    }
  };
  auto* w = t->gameObject()->AddComponent<Waits>();
  w->StartCoroutine(w->Scaled());
  w->StartCoroutine(w->Real());
  bool invoked = false;
  t->Invoke("Later", 0.1f, [&] { invoked = true; });

  engine.time().SetTimeScale(0);
  const int fixedBefore = t->fixedSteps;
  // This is half a second of real time, enough for the realtime wait of 0.1 s, while game time
  // stands still.
  Run(50);
  EXPECT_EQ(t->fixedSteps, fixedBefore);
  EXPECT_FALSE(w->scaledDone);
  EXPECT_FALSE(invoked);
  EXPECT_TRUE(w->realDone);
  EXPECT_FLOAT_EQ(engine.time().time(), 0.0f);

  engine.time().SetTimeScale(1);
  Run(15);
  EXPECT_TRUE(w->scaledDone);
  EXPECT_TRUE(invoked);
}

TEST_F(TimingTest, FixedStepsFollowScaledTimeAndCapLongFrames) {
  Run(1, 0.1f);
  // Five steps in 0.1 s means a fixed step of 0.02 s, which the later counts build on.
  EXPECT_EQ(t->fixedSteps, 5);
  engine.time().SetTimeScale(0.5f);
  Run(1, 0.1f);
  EXPECT_EQ(t->fixedSteps, 7);  // 0.05 s of game time more = 2.5 steps, the half waits
  engine.time().SetTimeScale(1);
  t->fixedSteps = 0;
  Run(1, 5.0f);  // a stall counts as the maximum frame time only
  // Without the cap, 5 s would mean 250 steps. The unscaled delta still reports the full stall.
  EXPECT_LE(t->fixedSteps, 17);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 5.0f);
}

struct Routines : Behaviour {
  std::vector<std::string> log;
  bool flag = false;
  Coroutine Inner() {
    log.push_back("inner-start");
    co_await NextFrame();
    log.push_back("inner-end");
  }
  Coroutine Outer() {
    log.push_back("outer-start");
    co_await Inner();
    log.push_back("outer-after-inner");
    co_await WaitUntil([this] { return flag; });
    log.push_back("outer-flag");
  }
  Coroutine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
};

TEST_F(TimingTest, NestedRoutinesAndConditions) {
  auto* r = t->gameObject()->AddComponent<Routines>();
  const uint64_t id = r->StartCoroutine(r->Outer());
  EXPECT_NE(id, 0u);
  // A started routine runs at once up to its first wait, and so does a routine it awaits, so both
  // have logged before any frame.
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  Run(1);
  // The inner routine ends and the outer one goes on within the same frame.
  EXPECT_EQ(r->log.back(), "outer-after-inner");
  Run(3);
  EXPECT_EQ(r->log.size(), 4u);
  r->flag = true;
  Run(1);
  EXPECT_EQ(r->log.back(), "outer-flag");
  EXPECT_FALSE(engine.scheduler().IsRunning(id));
}

TEST_F(TimingTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
  auto* r = t->gameObject()->AddComponent<Routines>();
  r->StartCoroutine(r->Forever());
  Run(2);
  const size_t ticks = r->log.size();
  t->gameObject()->SetActive(false);
  // Deactivation drops the routine straight away, with no frame needed in between.
  EXPECT_EQ(engine.scheduler().RunningRoutines(), 0u);
  t->gameObject()->SetActive(true);
  Run(3);
  EXPECT_EQ(r->log.size(), ticks);  // reactivation does not resume it

  r->StartCoroutine(r->Forever());
  r->Invoke("Never", 1.0f, [] { FAIL(); });
  engine.world().Destroy(t->gameObject());
  // Two seconds pass, so the call due after one would fail the test had it outlived its object.
  Run(200);
  EXPECT_EQ(engine.scheduler().RunningRoutines(), 0u);
  EXPECT_EQ(engine.scheduler().PendingInvokes(), 0u);
}

TEST_F(TimingTest, RoutineMayStopItselfOrDeactivateItsObject) {
  struct SelfStop : Behaviour {
    int steps = 0;
    Coroutine Run() {
      for (;;) {
        ++steps;
        // The routine is still executing when it switches its object off. It carries on to the
        // next wait and is not resumed from there, so the count stays at 3: one step at the start
        // and one in each of two frames.
        if (steps == 3) gameObject()->SetActive(false);
        co_await NextFrame();
      }
    }
  };
  auto* s = t->gameObject()->AddComponent<SelfStop>();
  s->StartCoroutine(s->Run());
  Run(10);
  EXPECT_EQ(s->steps, 3);
  EXPECT_EQ(engine.scheduler().RunningRoutines(), 0u);
}

}  // namespace
}  // namespace zv
