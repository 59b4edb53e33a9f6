// The power-up durations, the on-screen item timers and the floating "+N" of the multiplier.
#include <algorithm>
#include <string>
#include <vector>

#include "core/floating_point_effect.h"
#include "core/modules.h"
#include "core/panel_show_use_item.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

constexpr float kLeftColumnX = -490.0f;
constexpr float kRightColumnX = 250.0f;

// First free slot: with the wallet buttons on screen (reserve) only the right column is used.
int ChooseSlot(bool reserve) {
  // Slot numbers alternate columns: even ones are left, odd ones right, and each pair shares the
  // two sides. The numbers come from the live panels themselves, so a slot frees up as soon as its
  // panel leaves PanelShowUseItem::All().
  std::vector<int> used;
  for (PanelShowUseItem* panel : PanelShowUseItem::All()) used.push_back(panel->numberSlot);
  if (used.empty()) return reserve ? 1 : 0;
  std::sort(used.begin(), used.end());
  const int largest = used.back();
  // The search has to reach largest + 2 because reserve skips even slots. With only slot 1 taken
  // and reserve set, 0 and 2 are skipped, 1 is in use and 3 is returned; without reserve the same
  // state gives 0.
  for (int k = 0; k <= largest + 2; ++k) {
    if (reserve && k % 2 == 0) continue;
    // binary_search relies on the sort above.
    if (!std::binary_search(used.begin(), used.end(), k)) return k;
  }
  return largest + 2;  // not reached: largest + 2 is always free
}

// A null sprite keeps the picture the panel was authored with and changes the fill alone. A panel
// without that child, or a child without an Image, is left as it is.
void SetChildImage(GameObject* panel, const char* child, const SpriteName* sprite, float fill) {
  GameObject* go = Modules::GetChildGameObject(panel, child);
  auto* image = go ? go->GetComponent<Image>() : nullptr;
  if (!image) return;
  if (sprite) image->sprite = *sprite;
  image->SetFillAmount(fill);
}

void Fire(GameObject* go, const char* trigger) {
  if (auto* animator = go->GetComponent<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

// Hoverboard durations are the starting values, so an item with no case of its own gets those too.
glm::vec2 Modules::GetTimeItemUse(TypeItems codeItem) {
  glm::vec2 base = timeUseSkis;
  int level = levelUpgradeSkis;
  switch (codeItem) {
    case TypeItems::sneaker: base = timeUsePower; level = levelUpgradePower; break;
    case TypeItems::magnet: base = timeUseMagnet; level = levelUpgradeMagnet; break;
    case TypeItems::jetpack: base = timeUseRocket; level = levelUpgradeRocket; break;
    case TypeItems::xpoint: base = timeUseXPoint; level = levelUpgradeXPoint; break;
    case TypeItems::hoverbike: base = timeUseCable; level = levelUpgradeCable; break;
    default: break;
  }
  // The upgrade adds the same amount to both components, so the gap between them does not change
  // with the level. A base of (10, 12) at level 3 with 2 per level gives (16, 18).
  const float add = static_cast<float>(level) * timeAddPerLevel;
  return base + glm::vec2(add);
}

void Modules::SetPanelShowItem(TypeItems codeItem, const SpriteName& icon) {
  // Picking up an item that is already running restarts its panel with a freshly computed time and
  // keeps its slot, so no second panel appears for it.
  if (PanelShowUseItem* running = PanelShowUseItem::Find(codeItem)) {
    Fire(running->gameObject(), "TriOpen");
    running->ResetTime(GetTimeItemUse(codeItem));
    return;
  }
  GameObject* container = containMesItems.get();
  if (!container) return;
  const bool reserve = totalHeadStart != 0 || totalScoreBooster != 0;
  const int slot = ChooseSlot(reserve);
  const bool left = slot % 2 == 0;
  GameObject* source = left ? panelShowEatItemsLeft.get() : panelShowEatItemsRight.get();
  if (!source) return;

  World& world = container->world();
  GameObject* panel = nullptr;
  {
    World::LifecycleBatch batch(world);
    panel = world.Instantiate(*source, container->transform());
    // The column comes from the slot's parity and the height from RowY, so the position depends on
    // nothing but the slot number.
    const glm::vec3 at{left ? kLeftColumnX : kRightColumnX, PanelShowUseItem::RowY(slot), 0.0f};
    panel->transform()->SetLocalPosition(at);
    if (auto* rect = panel->GetComponent<RectTransform>()) rect->anchoredPosition = {at.x, at.y};
    panel->SetActive(true);
    auto* timer = panel->AddComponent<PanelShowUseItem>();
    // ChooseSlot reads this number on the next pickup; until it is set, the place does not count
    // as taken.
    timer->numberSlot = slot;
    timer->codeItemNow = codeItem;
    timer->timeUseItem = GetTimeItemUse(codeItem);
    timer->ResetTime(timer->timeUseItem);
  }
  SetChildImage(panel, "Icon", &icon, 1.0f);
  SetChildImage(panel, "RunTime", nullptr, 1.0f);
  // Only the hoverboard shows a count, one less than totalSkis. For the other items the text is
  // emptied, which clears whatever the authored panel held.
  if (GameObject* number = GetChildGameObject(panel, "Number"))
    if (auto* text = number->GetComponent<Text>())
      text->text = codeItem == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : std::string();
  Fire(panel, "TriOpen");
}

void Modules::ShowPanelEffectAddPoint(int pointAdd, glm::vec3 location, GameObject* parent, float timeDestroy) {
  if (!parent) return;
  World& world = parent->world();
  GameObject* effect = nullptr;
  if (panelEffectAddPoint) {
    effect = world.Instantiate(*panelEffectAddPoint, parent->transform());
  } else {
    // Without an authored effect the number still shows, as a plain label.
    effect = CreateUiObject(world, "EffectAddPoint", parent->transform());
    effect->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {90, 40});
    // The name matters: the lookup further down finds the label by it, in the authored effect and
    // in this one alike.
    GameObject* label = CreateUiObject(world, "TextXPoint", effect->transform());
    label->GetComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 26;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
  }
  // From here on both kinds of effect are treated the same. The location is relative to the
  // parent, and a RectTransform gets it as its anchored position as well.
  effect->transform()->SetLocalPosition(location);
  effect->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (auto* rect = effect->GetComponent<RectTransform>()) rect->anchoredPosition = {location.x, location.y};
  effect->SetActive(true);
  if (GameObject* label = GetChildGameObject(effect, "TextXPoint"))
    if (auto* t = label->GetComponent<Text>()) t->text = "+" + std::to_string(pointAdd);
  effect->AddComponent<FloatingPointEffect>()->lifeTime = timeDestroy;
}

}  // namespace zv
