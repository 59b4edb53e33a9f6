/*
 * Casts a ray down from the hero and lays the shadow object on the point it hits, building the
 * object on the first hit and moving it afterwards. A miss or the bonus effect only hides it,
 * while RemoveShadow destroys it and lets the next hit build another.
 */
#include "world/shadow_fixed.h"

#include "core/modules.h"
#include "platform/physics/physics_world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

bool IsActive(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

void ShadowFixed::SetActiveShadow(bool value) {
  if (shadowShow) shadowShow->SetActive(value);
}

void ShadowFixed::RemoveShadow() {
  if (shadowShow) gameObject()->world().Destroy(shadowShow.get());
  shadowShow = nullptr;
}

GameObject* ShadowFixed::CreateShadow(Transform* parent) {
  World& world = gameObject()->world();
  if (fakeShadow) return world.Instantiate(*fakeShadow, parent);
  GameObject* shadow = world.CreateGameObject("FakeShadow", parent);
  shadow->AddComponent<MeshRenderer>(BlobShadow::MakeMesh(1.2f, 1.2f), BlobShadow::MakeMaterial());
  return shadow;
}

void ShadowFixed::LateUpdate() {
  // The shadow lives under the page that shows the hero; with neither page up there is no
  // ground to put it on.
  const bool scorePage = IsActive(Modules::containHighScore);
  // With both pages up the high-score page wins.
  if (!scorePage && !IsActive(Modules::containMainGame)) return;
  if (Modules::statusGame == StatusGame::bonusEffect) {
    SetActiveShadow(false);
    return;
  }
  PhysicsWorld* physics = PhysicsWorld::For(gameObject());
  const Transform* from = pointRaycast ? pointRaycast.get() : transform();
  RaycastHit hit;
  if (!physics || !physics->Raycast(from->position(), glm::vec3(0, -1, 0), kRayLength, colliderAllow, hit)) {
    SetActiveShadow(false);
    return;
  }
  // The parent is chosen only here: an existing shadow stays under its page until RemoveShadow
  // makes way for one under the other.
  if (!shadowShow) {
    const Ref<GameObject>& container = scorePage ? Modules::containHighScore : Modules::containMainGame;
    shadowShow = CreateShadow(container ? container->transform() : nullptr);
  }
  if (!shadowShow) return;
  shadowShow->SetActive(true);
  shadowShow->transform()->SetPosition(hit.point);
}

bool ShadowFixed::ReceiveMessage(const std::string& method, const std::string& arg) {
  // Only the texts "false" and "0" hide the shadow. The choice lasts until the next LateUpdate
  // that gets as far as the ray, which sets the visibility again.
  if (method == "RemoveShadow") RemoveShadow();
  else if (method == "SetActiveShadow") SetActiveShadow(arg != "false" && arg != "0");
  else return false;
  return true;
}

}  // namespace zv
