/*
 * Runs the in-game buttons for the head start and the score booster. A click outside play is
 * ignored; a score booster is spent on the spot, while a head start only opens its dialog and
 * takes off later through use() or ads(), which share Fly. Spending lowers the count kept in
 * Modules, saves it, refreshes the button and then hands the effect to the hero. The head start is
 * also a tutorial lesson, which Fly closes on its way.
 */
#include "core/button_item_buy.h"

#include <algorithm>

#include "core/message_use_prop.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// The tutorial's last lesson is the head start.
constexpr int kGuideStepHeadStart = 5;
constexpr float kRemoveGuideDelay = 1.0f;

// A push off the bottom of the screen: one fixed step of the force, then gravity, until the
// button is well below the screen and goes.
class FallOffScreen final : public Behaviour {
 public:
  glm::vec2 velocity{0.0f};
  void FixedUpdate() override {
    const float dt = Engine::Current().time().fixedDeltaTime();
    // Speed changes before position, so gravity already counts in the first step after a push.
    velocity.y -= kGravity * dt;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    rect->anchoredPosition += velocity * dt;
    if (rect->anchoredPosition.y < -kGone) gameObject()->world().Destroy(gameObject());
  }

 private:
  static constexpr float kGravity = 2400.0f;  // canvas units per second squared
  static constexpr float kGone = 1200.0f;
};

HeroController* Hero() {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

PageMainGame* Page(World& world) {
  for (PageMainGame* page : world.FindObjectsOfType<PageMainGame>()) return page;
  return nullptr;
}

void EndGuide(PageMainGame& page) {
  if (GameObject* panel = Modules::panelGameGuide.get()) panel->SetActive(false);
  page.ShowMissionsChallenge();
}

}  // namespace

// hooked_ is set only once a Button is found, so a repeated Awake cannot add a second listener and
// make one click count twice.
void ButtonItemBuy::Awake() {
  if (hooked_) return;
  auto* button = gameObject()->GetComponent<Button>();
  if (!button) return;
  hooked_ = true;
  // The listener goes through a Ref and checks it on each click, because a bare this could outlive
  // the component.
  Ref<ButtonItemBuy> self = this;
  button->onClick.AddListener([self] {
    if (ButtonItemBuy* b = self.get()) b->ClickButton();
  });
}

bool ButtonItemBuy::HeadStartAllowed() const {
  return codeItem == kHeadStart && Modules::allowUseHoverbike && useHuoJianProp;
}

void ButtonItemBuy::ClickButton() {
  if (Modules::statusGame != StatusGame::play) return;
  if (codeItem == kHeadStart) {
    // No head start in a race: the opponent's track would not wait for the dialog.
    if (!HeadStartAllowed() || Modules::startViewOnline) return;
    if (PageMainGame* page = Page(gameObject()->world())) page->ButtonUsePropClick();
    if (auto* box = useHuoJianProp->GetComponent<MessageUseProp>()) box->ShowMessageBox();
    Trace::Event("itembuy.open", {{"code", codeItem}});
    return;
  }
  if (codeItem == kScoreBooster) SpendScoreBooster();
}

void ButtonItemBuy::SpendScoreBooster() {
  if (Modules::gameGuide == "YES" || Modules::totalScoreBooster <= 0) return;
  Modules::totalScoreBooster -= 1;
  Modules::SaveScoreBooster();
  ShowCount(Modules::totalScoreBooster);
  HeroController* hero = Hero();
  if (hero) hero->RunFunctionItem(TypeItems::scoreBooster, hero->transform()->position().x, true);
  Trace::Event("itembuy.use", {{"code", codeItem}, {"left", Modules::totalScoreBooster}});
}

bool ButtonItemBuy::use() { return Fly(false); }

bool ButtonItemBuy::ads() { return Fly(true); }

// Returns true only when the hero takes off. Once the first check has passed, the dialog is closed
// and time runs at normal speed again, even if a later check refuses the flight.
bool ButtonItemBuy::Fly(bool paidByVideo) {
  if (!HeadStartAllowed()) return false;
  useHuoJianProp->SetActive(false);
  if (Engine::HasCurrent()) Engine::Current().time().SetTimeScale(1.0f);
  // During the tutorial only step 5 gets through. FinishGuideLesson then ends the tutorial, and
  // the code below carries on as for an ordinary head start.
  if (Modules::gameGuide == "YES") {
    if (Modules::stepGuide != kGuideStepHeadStart) return false;
    FinishGuideLesson();
  }
  HeroController* hero = Hero();
  // The button shows only while a head start is owned; a video pays for this one instead.
  if (!hero || Modules::totalHeadStart <= 0) return false;
  if (!paidByVideo) {
    Modules::totalHeadStart -= 1;
    Modules::SaveHeadStart();
    ShowCount(Modules::totalHeadStart);
  }
  hero->RunFunctionItem(TypeItems::hoverbike, hero->transform()->position().x, true);
  Trace::Event("itembuy.use", {{"code", codeItem}, {"video", paidByVideo}, {"left", Modules::totalHeadStart}});
  return true;
}

// The tutorial is saved as done at once, but its panel stays up with the closing text for one more
// second until the page's timer runs EndGuide.
void ButtonItemBuy::FinishGuideLesson() {
  Modules::stepGuide = kGuideStepHeadStart + 1;
  if (GameObject* text = Modules::GetChildGameObject(Modules::panelGameGuide.get(), "TextGuide"))
    if (auto* label = text->GetComponent<Text>())
      label->text = AllLanguages::Get(AllLanguages::playBeginMove, Modules::indexLanguage);
  if (GameObject* icon = Modules::GetChildGameObject(Modules::panelGameGuide.get(), "IconItemBuy"))
    if (auto* image = icon->GetComponent<Image>()) image->SetEnabled(false);
  Modules::gameGuide = "NO";
  Modules::SaveGameGuide();
  // The page keeps the timer: this button may close before it is due.
  if (PageMainGame* page = Page(gameObject()->world())) {
    // The timer's callback holds the page by Ref too, and does nothing if the page has gone by
    // then.
    Ref<PageMainGame> ref = page;
    page->Invoke("RemoveGuide", kRemoveGuideDelay, [ref] {
      if (PageMainGame* p = ref.get()) EndGuide(*p);
    });
  }
}

// Shows the new stock, with anything below zero shown as 0. At zero the button stops taking clicks
// before its closing animation is triggered, so it cannot be pressed while it closes.
void ButtonItemBuy::ShowCount(int count) {
  count = std::max(count, 0);
  if (GameObject* number = Modules::GetChildGameObject(gameObject(), "Number"))
    if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(count);
  if (count > 0) return;
  if (auto* button = gameObject()->GetComponent<Button>()) button->interactable = false;
  if (auto* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger("TriClose");
}

// Pushes down each button in the container that has this codeItem, not just this one. One that is
// already falling keeps its FallOffScreen and gets the push on top of its present speed.
void ButtonItemBuy::AddForeDown() {
  static constexpr glm::vec2 kForce{1.0f, -7000.0f};
  if (!Modules::containButtonBuy) return;
  const float dt = Engine::HasCurrent() ? Engine::Current().time().fixedDeltaTime() : 0.02f;
  for (Transform* child : Modules::containButtonBuy->transform()->children()) {
    const auto* other = child->gameObject()->GetComponent<ButtonItemBuy>();
    if (!other || other->codeItem != codeItem) continue;
    auto* fall = child->gameObject()->GetComponent<FallOffScreen>();
    if (!fall) fall = child->gameObject()->AddComponent<FallOffScreen>();
    // With a fixed step of 0.02 s the push is 140 units per second downwards. The next FixedUpdate
    // adds 48 from gravity, so the button drops 188 * 0.02 = 3.76 units in that step.
    fall->velocity += kForce * dt;  // the force acts for one physics step on a unit mass
  }
}

// Ends the guide without the delay. With no page there are no missions to show, so only the panel
// is hidden.
void ButtonItemBuy::RemoveGuide() {
  if (PageMainGame* page = Page(gameObject()->world()))
    EndGuide(*page);
  else if (GameObject* panel = Modules::panelGameGuide.get())
    panel->SetActive(false);
}

}  // namespace zv
