#pragma once
// The hero's ground shadow: a dark spot laid on whatever is below the hero, found with a ray
// straight down, so it stays on the ground during jumps and falls off ledges with the hero.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class ShadowFixed final : public Behaviour {
 public:
  static constexpr float kRayLength = 50.0f;

  // The shadow to copy; when unset a soft blob shadow is built instead.
  Ref<GameObject> fakeShadow;
  // Where the ray starts; the hero itself when unset.
  Ref<Transform> pointRaycast;
  // Layer mask of the surfaces the shadow may lie on.
  int colliderAllow = -1;
  // The shadow made from fakeShadow, under the page container that shows the hero.
  Ref<GameObject> shadowShow;

  void SetActiveShadow(bool value);
  void RemoveShadow();

  void LateUpdate() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override {
    v(fakeShadow);
    v(pointRaycast);
    v(shadowShow);
  }

 private:
  GameObject* CreateShadow(Transform* parent);
};

}  // namespace zv
