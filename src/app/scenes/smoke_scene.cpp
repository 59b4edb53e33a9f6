#include "app/scenes/smoke_scene.h"

#include "platform/animation/animation.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"

namespace zv::app {
namespace {

// Counts its timer ticks and its routine's steps, tracing each.
class SmokeTicker final : public Behaviour {
 public:
  int ticks = 0;
  int routineSteps = 0;

  void Start() override {
    InvokeRepeating("Tick", 0.5f, 0.5f, [this] { Tick(); });
    StartCoroutine(Steps());
    StateDump::Register("smoke", [self = Ref<SmokeTicker>(this)] { return self ? self->Dump() : nlohmann::json(); });
  }
  void OnDestroy() override { StateDump::Unregister("smoke"); }

 private:
  void Tick() {
    ++ticks;
    Trace::Event("tick", {{"count", ticks}});
  }
  Coroutine Steps() {
    for (;;) {
      co_await WaitForSeconds(1.0f);
      ++routineSteps;
      Trace::Event("routine", {{"step", routineSteps}});
    }
  }
  nlohmann::json Dump() const {
    nlohmann::json spinner;
    if (GameObject* s = gameObject()->world().Find("Spinner")) {
      const glm::vec3 e = s->transform()->localEulerAngles();
      spinner = {e.x, e.y, e.z};
    }
    return {{"ticks", ticks}, {"routineSteps", routineSteps}, {"spinnerEuler", spinner}};
  }
};

std::shared_ptr<AnimationClip> SpinClip() {
  auto clip = std::make_shared<AnimationClip>("Spin", 2.0f);
  clip->wrapMode = WrapMode::Loop;
  clip->AddEulerCurve("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 180, 0}}, {2.0f, {0, 360, 0}}});
  return clip;
}

}  // namespace

void BuildSmokeScene(World& world) {
  GameObject* root = world.CreateGameObject("Smoke");
  root->AddComponent<SmokeTicker>();

  GameObject* spinner = world.CreateGameObject("Spinner", root->transform());
  auto* anim = spinner->AddComponent<Animation>();
  anim->AddClip(SpinClip(), "Spin");
  anim->Play("Spin");
}

}  // namespace zv::app
