/*
 * Checks when a ParticleSystem emits, how long it counts as playing, and that its motion is
 * repeatable. Most tests build a system with Make(), start it with Play() and advance it with
 * Run(), which calls Simulate() directly and needs no frame loop. The last one goes through
 * Engine::Frame() with a Renderer registered, to cover starting on awake.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace zv {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup) {
    World::LifecycleBatch batch(engine_.world());
    GameObject* go = engine_.world().CreateGameObject("Effect");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0.0f;
    // Runs after the defaults above, so a test can override them, and while the batch is still
    // open, so the fields are set before it closes.
    setup(*ps);
    return ps;
  }
  static void Run(ParticleSystem& ps, float seconds, float step = 0.02f) {
    // The small margin absorbs rounding in t: one second at 0.02 has to be 50 steps, and an
    // accumulated sum just under 1.0 would otherwise add another.
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) ps.Simulate(step);
  }
  Engine engine_;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnPlay) {
  auto* ps = Make([](ParticleSystem& p) { p.burstCount = 25; });
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 25);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDurationAndEnds) {
  auto* ps = Make([](ParticleSystem& p) {
    p.loop = false;
    p.duration = 1.0f;
    p.emissionRate = 20.0f;
    p.startLifetime = 0.5f;
  });
  ps->Play();
  Run(*ps, 1.0f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // still showing what it emitted
  // The youngest particles live 0.5 s, so 0.6 s outlasts them all; only then does isPlaying() turn
  // false.
  Run(*ps, 0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmissionRateAndLoopingBursts) {
  struct Case {
    const char* name;
    bool loop;
    int burst;
    float rate, seconds;
    int expected;
  };
  const Case cases[] = {
      {"rate only", true, 0, 50.0f, 1.0f, 50},
      {"burst every cycle", true, 5, 0.0f, 1.2f, 15},  // at 0, 0.5 and 1.0
      {"one-shot burst", false, 5, 0.0f, 1.2f, 5},
      {"one-shot rate stops at the end", false, 0, 10.0f, 2.0f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* ps = Make([&](ParticleSystem& p) {
      p.loop = c.loop;
      p.duration = 0.5f;
      p.burstCount = c.burst;
      p.emissionRate = c.rate;
      // Far longer than any case runs, so nothing expires and the live count equals the number
      // emitted. The one-shot rate case gives 10 per second * 0.5 s = 5.
      p.startLifetime = 10.0f;
    });
    ps->Play();
    Run(*ps, c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndGravityPullsDown) {
  auto setup = [](ParticleSystem& p) {
    p.burstCount = 10;
    p.coneAngle = 40.0f;
    p.startSpeedRandom = 2.0f;
    p.gravityModifier = 1.0f;
  };
  auto* a = Make(setup);
  auto* b = Make(setup);
  auto* c = Make([&](ParticleSystem& p) {
    setup(p);
    p.seed = 99;
  });
  auto* weightless = Make([&](ParticleSystem& p) {
    setup(p);
    p.gravityModifier = 0.0f;
  });
  for (auto* ps : {a, b, c, weightless}) {
    ps->Play();
    Run(*ps, 0.5f);
  }
  ASSERT_EQ(a->particleCount(), 10);
  bool differs = false;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    differs |= a->particles()[i].position != c->particles()[i].position;
    // Both systems share a seed and so their start velocities; gravity alone separates them, by
    // 9.81 * 0.5 = 4.905 after half a second.
    EXPECT_NEAR(a->particles()[i].velocity.y, weightless->particles()[i].velocity.y - 9.81f * 0.5f, 1e-3f);
  }
  EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeThroughTheRendererAndClearsWhenSwitchedOff) {
  Renderer renderer(engine_, {RenderBackendKind::Headless});
  engine_.AddSystem(&renderer);
  auto* ps = Make([](ParticleSystem& p) {
    p.playOnAwake = true;
    p.burstCount = 3;
    p.startLifetime = 5.0f;
  });
  engine_.Frame(0.02f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 3);
  ps->gameObject()->SetActive(false);
  // Clearing happens within SetActive, without a frame. The particles live 5 s, so the later count
  // would be 6 if the old burst had survived.
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);
  engine_.Frame(0.02f);
  EXPECT_EQ(ps->particleCount(), 3);
  // engine_ is a fixture member and outlives the local renderer, so the renderer has to be taken
  // out before it goes out of scope.
  engine_.RemoveSystem(&renderer);
}

}  // namespace
}  // namespace zv
