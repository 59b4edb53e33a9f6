/*
 * Builds a small world whose parts each leave something to check: a ticker that counts and draws
 * numbers, a looping spinner, and a ball that falls onto a ground box. Events go to the trace as
 * they happen, while the state dump calls back into the ticker, which looks up the spinner and
 * ball by name. Renaming either object therefore empties its entry in the dump.
 */
#include "app/scenes/smoke_scene.h"

#include "platform/animation/animation.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/device/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/loop/engine.h"

namespace zv::app {
namespace {

// Counts its timer ticks and its routine's steps, tracing each.
class SmokeTicker final : public Behaviour {
 public:
  int ticks = 0;
  int routineSteps = 0;
  std::vector<int> draws;  // the seeded numbers drawn at each tick

  void Start() override {
    // The first tick comes after half a second and the routine steps once a second, so about 3
    // seconds in there should be 6 ticks and 3 steps.
    InvokeRepeating("Tick", 0.5f, 0.5f, [this] { Tick(); });
    StartCoroutine(Steps());
    StateDump::Register("smoke", [self = Ref<SmokeTicker>(this)] { return self ? self->Dump() : nlohmann::json(); });
  }
  void OnDestroy() override { StateDump::Unregister("smoke"); }

 private:
  void Tick() {
    ++ticks;
    // Drawn from the shared generator, so an extra draw elsewhere shifts these numbers even under
    // the same seed.
    draws.push_back(Random::Global().Range(0, 1000));
    Trace::Event("tick", {{"count", ticks}, {"draw", draws.back()}});
  }
  Coroutine Steps() {
    // The loop has no exit; the wait is what hands control back to the engine on each round.
    for (;;) {
      co_await WaitForSeconds(1.0f);
      ++routineSteps;
      Trace::Event("routine", {{"step", routineSteps}});
    }
  }
  nlohmann::json Dump() const {
    // Stays a JSON null when the object is not found, so the dump keeps the same keys.
    nlohmann::json spinner;
    if (GameObject* s = gameObject()->world().Find("Spinner")) {
      const glm::vec3 e = s->transform()->localEulerAngles();
      spinner = {e.x, e.y, e.z};
    }
    nlohmann::json ball;
    if (GameObject* b = gameObject()->world().Find("Ball")) {
      const glm::vec3 p = b->transform()->position();
      ball = {p.x, p.y, p.z};
    }
    return {{"ticks", ticks},       {"routineSteps", routineSteps}, {"draws", draws},
            {"spinnerEuler", spinner}, {"ball", ball}};
  }
};

std::shared_ptr<AnimationClip> SpinClip() {
  auto clip = std::make_shared<AnimationClip>("Spin", 2.0f);
  clip->wrapMode = WrapMode::Loop;
  // The last key, 360 degrees, is the same pose as the first, so the loop restarts without a
  // visible jump.
  clip->AddEulerCurve("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 180, 0}}, {2.0f, {0, 360, 0}}});
  return clip;
}

// A ball that drops onto the ground and reports its landings.
class SmokeBall final : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& c) override {
    // Without contact points the origin is reported, since back() on an empty list is undefined.
    const glm::vec3 p = c.contacts.empty() ? glm::vec3(0) : c.contacts.back().point;
    Trace::Event("contact", {{"with", c.gameObject ? c.gameObject->name() : ""}, {"point", {p.x, p.y, p.z}}});
  }
};

}  // namespace

void BuildSmokeScene(World& world) {
  GameObject* root = world.CreateGameObject("Smoke");
  root->AddComponent<SmokeTicker>();

  GameObject* spinner = world.CreateGameObject("Spinner", root->transform());
  auto* anim = spinner->AddComponent<Animation>();
  anim->AddClip(SpinClip(), "Spin");
  anim->Play("Spin");

  GameObject* ground = world.CreateGameObject("Ground", root->transform());
  // Half the box's height of 1 below zero, which puts the top of a centred box at y = 0, under the
  // ball.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({15, 1, 40});

  GameObject* ball = world.CreateGameObject("Ball", root->transform());
  ball->transform()->SetPosition({0, 5, 0});
  ball->AddComponent<BoxCollider>();
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<SmokeBall>();
}

}  // namespace zv::app
