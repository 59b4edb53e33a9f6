/*
 * Runs the on-screen timers of timed power-ups. FixedUpdate counts physics steps into runTimeCool
 * and redraws the bar; once totalTime is reached it starts a close of kCloseSeconds, after which
 * DestroyPanel removes the panel, ends the power-up through the hero and moves later panels of the
 * same column one row down. Update separately animates the fall that DropIntoRow sets up. closing_
 * and discarded_ keep the close and the removal from running twice, and ResetTime can still call
 * off a close.
 */
#include "core/panel_show_use_item.h"

#include <algorithm>
#include <cmath>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/animation/animator.h"
#include "platform/device/random.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zv {
namespace {

constexpr float kCloseSeconds = 0.3f;

HeroController* Hero() {
  GameObject* go = Modules::mainCharacter.get();
  return go ? go->GetComponent<HeroController>() : nullptr;
}

// Ease-out with one small bounce at the bottom, like a panel dropped onto a shelf.
float DropEase(float t) {
  if (t >= 1.0f) return 1.0f;
  const float fall = 0.75f;
  if (t < fall) {
    // The fall proper covers the whole distance in the first three quarters of the time: t = 0.375
    // gives u = 0.5 and a quarter of the way.
    const float u = t / fall;
    return u * u;
  }
  const float u = (t - fall) / (1.0f - fall);  // 0..1 over the bounce
  // The sine is zero at both ends, so the curve joins the fall at 1 and ends on 1; halfway it
  // gives 0.92, which lifts a 120-unit drop 9.6 units off its row.
  return 1.0f - 0.08f * std::sin(u * 3.14159265f);
}

}  // namespace

std::vector<PanelShowUseItem*> PanelShowUseItem::All() {
  std::vector<PanelShowUseItem*> out;
  GameObject* container = Modules::containMesItems.get();
  if (!container) return out;
  for (Transform* child : container->transform()->children())
    if (auto* panel = child->gameObject()->GetComponent<PanelShowUseItem>())
      out.push_back(panel);
  return out;
}

PanelShowUseItem* PanelShowUseItem::Find(TypeItems codeItem) {
  for (PanelShowUseItem* panel : All())
    if (panel->codeItemNow == codeItem) return panel;
  return nullptr;
}

void PanelShowUseItem::Start() {
  if (GameObject* bar = Modules::GetChildGameObject(gameObject(), "RunTime")) imgProgressBar = bar->GetComponent<Image>();
  // SetPanelShowItem has drawn the duration already; a panel made some other way draws it now.
  if (totalTime <= 0) ResetTime(timeUseItem);
  // Slot 3 lies in row 1, so it starts at 60 + 120 = 180 and falls to 60.
  SetLocalY(RowY(numberSlot) + dropHeight);
  DropIntoRow();
}

void PanelShowUseItem::ResetTime(glm::vec2 newTime) {
  const float drawn = Random::Global().Range(newTime.x, newTime.y);
  totalTime = Modules::SecondsToTimePerFrame(static_cast<int>(std::nearbyint(drawn)));
  runTimeCool = 0;
  // A pickup during the close keeps the power-up: the pending end is called off.
  if (closing_) {
    closing_ = false;
    CancelInvoke("DestroyPanel");
  }
}

bool PanelShowUseItem::Counts(TypeItems codeItem) {
  // These two items use up their time in every phase that FixedUpdate lets through; the others
  // wait outside play and while a flight flag is set.
  if (codeItem == TypeItems::jetpack || codeItem == TypeItems::hoverbike) return true;
  if (Modules::statusGame != StatusGame::play) return false;
  return !(Modules::useJumper || Modules::useRocket || Modules::useCable);
}

void PanelShowUseItem::FixedUpdate() {
  if (Modules::statusGame == StatusGame::over) {
    Discard();
    return;
  }
  Image* bar = imgProgressBar.get();
  // Tested before counting, so the step that reaches totalTime still draws an empty bar and the
  // close begins one step later.
  if (runTimeCool >= totalTime) {
    if (closing_) return;
    if (bar) bar->SetFillAmount(0.0f);
    SetClosePanel();
    return;
  }
  if (Counts(codeItemNow)) runTimeCool += 1;
  if (bar && totalTime > 0)
    bar->SetFillAmount(static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime));
}

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
  handleContent = handleContentInput;
  // Only the counter is moved: the next FixedUpdate finds the time used up and takes the ordinary
  // closing path.
  runTimeCool = totalTime;
}

void PanelShowUseItem::SetClosePanel() {
  closing_ = true;
  if (auto* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger("TriClose");
  Invoke("DestroyPanel", kCloseSeconds, [this] { DestroyPanel(); });
}

void PanelShowUseItem::EndContent() {
  HeroController* hero = Hero();
  if (!hero) return;
  switch (codeItemNow) {
    case TypeItems::sneaker: hero->RemovePowerItem(); break;
    case TypeItems::magnet: hero->RemoveMagnetItem(true); break;
    case TypeItems::xpoint: hero->RemoveXPointItem(); break;
    case TypeItems::hoverboard: hero->RemoveSkisItem(true); break;
    default: break;  // the flights end through their descent
  }
}

void PanelShowUseItem::DestroyPanel() {
  if (discarded_) return;
  const int slot = numberSlot;
  // The neighbours are collected before Discard takes this panel out of the container. If slot 0
  // ends among 0, 1, 2 and 4, then 2 becomes 0, 4 becomes 2, and 1 in the other column stays.
  std::vector<PanelShowUseItem*> others = All();
  std::erase(others, this);
  Discard();
  if (handleContent) EndContent();
  for (PanelShowUseItem* other : others)
    if (other->numberSlot % 2 == slot % 2 && other->numberSlot > slot) {
      other->numberSlot -= 2;
      other->DropIntoRow();
    }
}

void PanelShowUseItem::Discard() {
  if (discarded_) return;
  discarded_ = true;
  gameObject()->world().Destroy(gameObject());
  // Out of the container at once, so what runs before the end of the frame (the power-up's
  // end, the slot choice of a new timer) no longer sees it.
  gameObject()->transform()->SetParent(nullptr, false);
}

void PanelShowUseItem::DropIntoRow() {
  // Starting from the present height lets a panel that is moved in mid-fall go on without a jump.
  dropFrom_ = LocalY();
  dropTo_ = RowY(numberSlot);
  dropElapsed_ = 0.0f;
}

void PanelShowUseItem::Update() {
  if (dropElapsed_ < 0.0f) return;
  dropElapsed_ += Engine::Current().time().deltaTime();
  const float t = dropSeconds > 0.0f ? std::min(dropElapsed_ / dropSeconds, 1.0f) : 1.0f;
  SetLocalY(dropFrom_ + (dropTo_ - dropFrom_) * DropEase(t));
  if (t >= 1.0f) dropElapsed_ = -1.0f;
}

float PanelShowUseItem::LocalY() const {
  if (const auto* rect = gameObject()->GetComponent<RectTransform>()) return rect->anchoredPosition.y;
  return transform()->localPosition().y;
}

void PanelShowUseItem::SetLocalY(float y) {
  if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->anchoredPosition.y = y;
  glm::vec3 p = transform()->localPosition();
  p.y = y;
  transform()->SetLocalPosition(p);
}

}  // namespace zv
