#include "core/hero_catalogue.h"

#include "core/modules.h"
#include "hero/check_use_skis.h"
#include "hero/hero_controller.h"
#include "hero/skis_controller.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

constexpr const char* kBackBoardName = "BackSkis";
constexpr float kBackBoardScale = 0.6f;  // the carried board is drawn smaller than the ridden one

template <class Controller, class Code>
GameObject* FindIn(const std::vector<Ref<GameObject>>& list, const std::string& code, Code codeOf) {
  GameObject* fallback = nullptr;
  for (const Ref<GameObject>& entry : list) {
    auto* controller = entry ? entry->GetComponent<Controller>() : nullptr;
    if (!controller) continue;
    if (codeOf(*controller) == code) return entry.get();
    if (!fallback && codeOf(*controller) == HeroCatalogue::kDefaultCode) fallback = entry.get();
  }
  return fallback;
}

}  // namespace

GameObject* HeroCatalogue::FindHero(const std::string& code) {
  return FindIn<HeroController>(Modules::listHeroUse, code, [](const HeroController& h) { return h.idHero; });
}

GameObject* HeroCatalogue::FindSkis(const std::string& code) {
  return FindIn<SkisController>(Modules::listSkisUse, code, [](const SkisController& s) { return s.idSkis; });
}

void HeroCatalogue::DressBackBoard(GameObject& hero, const GameObject& board) {
  auto* carrier = hero.GetComponent<CheckUseSkis>();
  GameObject* mount = carrier ? carrier->meshShowSkis.get() : nullptr;
  if (!mount) return;
  World& world = hero.world();
  if (GameObject* old = Modules::GetChildGameObject(mount, kBackBoardName)) world.Destroy(old);
  GameObject* copy = world.Instantiate(board, mount->transform());
  copy->SetName(kBackBoardName);
  copy->transform()->SetLocalPosition(glm::vec3(0.0f));
  copy->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  copy->transform()->SetLocalScale(glm::vec3(kBackBoardScale));
  copy->SetActive(true);
}

}  // namespace zv
