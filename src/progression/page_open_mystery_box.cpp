/*
 * Opens mystery boxes one at a time. CallStart sets out a fresh box; the first tap starts it
 * opening and queues three timed steps: removing the box, granting the prize and letting taps
 * through again. The next tap sets out another box if one remains, or else leaves for the shop or
 * the leaderboard. openDone tells the two taps apart, while allowTap blocks taps during the
 * opening. The box, glow, explosion and prize are copies of templates, cleared before each new box
 * and on leaving.
 */
#include "progression/page_open_mystery_box.h"

#include <cmath>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/device/random.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "progression/item_bonus_information.h"
#include "progression/mystery_box_prize.h"
#include "progression/save_load_data.h"

namespace zv {
namespace {

void Trigger(GameObject* go, const std::string& name) {
  if (!go) return;
  if (auto* animator = go->GetComponent<Animator>()) animator->SetTrigger(name);
}

// The copy sits at its parent's origin without rotation, whatever pose the template had, and is
// switched on even if the template is kept inactive. Returns null when the template or the parent
// is unset.
GameObject* CopyUnder(World& world, const Ref<GameObject>& original, GameObject* parent) {
  if (!original || !parent) return nullptr;
  GameObject* copy = world.Instantiate(*original, parent->transform());
  copy->transform()->SetLocalPosition(glm::vec3(0.0f));
  copy->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  copy->SetActive(true);
  return copy;
}

}  // namespace

void PageOpenMysteryBox::Update() {
  const Input* input = Input::Of(Engine::Current());
  if (input && input->GetKeyDown(Key::Escape)) TapScene();
}

bool PageOpenMysteryBox::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "CallStart") CallStart();
  else if (method == "TapScene") TapScene();
  else return false;
  return true;
}

void PageOpenMysteryBox::ShowWallet() {
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
}

void PageOpenMysteryBox::ClearCopies() {
  World& world = gameObject()->world();
  for (Ref<GameObject>* copy : {&mysteryBoxUse, &effectAuraUse, &itemBonus, &effectExplosionUse}) {
    if (*copy) world.Destroy(copy->get());
    *copy = nullptr;
  }
}

void PageOpenMysteryBox::CallStart() {
  // Drops timers still waiting from an earlier box; otherwise they could destroy the new box or
  // grant a prize before it is tapped.
  CancelInvoke();
  openDone = false;
  allowTap = true;
  ShowWallet();
  if (textBox) textBox->text = std::to_string(Modules::totalMysteryBox);
  ClearCopies();
  World& world = gameObject()->world();
  GameObject* holder = containBox ? containBox.get() : gameObject();
  effectAuraUse = CopyUnder(world, effectAura, holder);
  mysteryBoxUse = CopyUnder(world, mysteryBox, holder);
  if (textTitleItem) textTitleItem->gameObject()->SetActive(false);
  if (textNoteItem) textNoteItem->gameObject()->SetActive(false);
  if (containItemBonus) containItemBonus->SetActive(false);
  if (panelInfo) panelInfo->SetActive(false);
  const int lang = Modules::indexLanguage;
  if (textStatus) {
    textStatus->text = AllLanguages::Get(AllLanguages::otherTapOpen, lang);
    textStatus->font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  }
}

void PageOpenMysteryBox::TapScene() {
  if (!allowTap) return;
  if (!openDone) {
    allowTap = false;
    Modules::PlayAudioClipFree(Modules::audioOpenBox, false);
    Trigger(mysteryBoxUse.get(), "TriOpen");
    Invoke("DestroyBox", timeDestroyBox, [this] {
      if (mysteryBoxUse) gameObject()->world().Destroy(mysteryBoxUse.get());
      mysteryBoxUse = nullptr;
    });
    if (effectExplosion) effectExplosionUse = CopyUnder(gameObject()->world(), effectExplosion, containBox ? containBox.get() : gameObject());
    // With the default times the box goes at 0.4 s, the prize comes at 0.5 s and taps count again
    // at 1.0 s. Keep timeAllowTap above timeCreateItem: a tap let through while openDone is still
    // false would start a second opening.
    Invoke("CreateItemBonus", timeCreateItem, [this] { CreateItemBonus(); });
    Invoke("AllowClickTap", timeAllowTap, [this] { AllowClickTap(); });
    return;
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // CreateItemBonus has already taken off the opened box: from 2 boxes, 1 is left and the page
  // restarts; from 1, none is left and it closes.
  if (Modules::totalMysteryBox > 0)
    CallStart();
  else
    LeavePage();
}

void PageOpenMysteryBox::CreateItemBonus() {
  Trigger(effectAuraUse.get(), "TriOpen");
  // The kind's number is also the index into listItemBonus, so the models must stand in the enum's
  // order.
  const PrizeKind kind = PrizeKindOf(Random::Global().Range(0, 100));
  const auto index = static_cast<size_t>(kind);
  GameObject* model = index < listItemBonus.size() ? listItemBonus[index].get() : nullptr;
  const auto* info = model ? model->GetComponent<ItemBonusInformation>() : nullptr;
  if (containItemBonus && model) {
    containItemBonus->SetActive(true);
    itemBonus = CopyUnder(gameObject()->world(), listItemBonus[index], containItemBonus.get());
    Trigger(containItemBonus.get(), "TriOpen");
  }
  // Without a model or its information the range is 1 to 1, so a single unit is drawn and still
  // passed to GrantPrize.
  const glm::vec2 range = info ? info->valueItem : glm::vec2(1.0f);
  // Rounds to the nearest whole number instead of cutting off the fraction, so 4.6 becomes 5.
  const int drawn = static_cast<int>(std::nearbyint(Random::Global().Range(range.x, range.y)));
  // The title tells what reached the wallet: a full wallet takes less than was drawn.
  const int granted = GrantPrize(kind, drawn);
  Trace::Event("mystery-box", {{"kind", static_cast<int>(kind)}, {"drawn", drawn}, {"granted", granted}});
  ShowWallet();

  if (panelInfo) panelInfo->SetActive(true);
  const int lang = Modules::indexLanguage;
  // The model may name its own text entry; otherwise the kind's number serves. An index outside a
  // text list leaves that line hidden, as CallStart left it.
  const int infoIndex = info ? info->indexInfo : static_cast<int>(index);
  // Coins and keys read as a plain amount, "50 " and the name; other kinds as a count, "2x " and
  // the name.
  const bool counted = kind != PrizeKind::coins && kind != PrizeKind::keys;
  if (textTitleItem && infoIndex >= 0 && infoIndex < static_cast<int>(AllLanguages::otherNameItemBonus.size())) {
    textTitleItem->gameObject()->SetActive(true);
    textTitleItem->text = std::to_string(granted) + (counted ? "x" : "") + " " +
                          AllLanguages::Get(AllLanguages::otherNameItemBonus[static_cast<size_t>(infoIndex)], lang);
    textTitleItem->font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  }
  if (textNoteItem && infoIndex >= 0 && infoIndex < static_cast<int>(AllLanguages::otherInfoItemBonus.size())) {
    textNoteItem->gameObject()->SetActive(true);
    textNoteItem->text = AllLanguages::Get(AllLanguages::otherInfoItemBonus[static_cast<size_t>(infoIndex)], lang);
    textNoteItem->font = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  }
  Modules::totalMysteryBox = std::max(Modules::totalMysteryBox - 1, 0);
  if (textStatus) textStatus->text = AllLanguages::Get(AllLanguages::otherTapContinue, lang);
  openDone = true;
}

void PageOpenMysteryBox::AllowClickTap() { allowTap = true; }

void PageOpenMysteryBox::LeavePage() {
  ClearCopies();
  GameObject* page = Modules::containOpenBox ? Modules::containOpenBox.get() : gameObject();
  // Any value other than "ShopItems" leads to the leaderboard. This page is hidden even when the
  // target is unset.
  const bool toShop = Modules::nextPageOpenBox == "ShopItems";
  GameObject* next = toShop ? Modules::containShopItem.get() : Modules::containAchievement.get();
  if (next) {
    next->SetActive(true);
    if (toShop)
      next->SendMessage("CallStart");
    else if (GameObject* cam = Modules::GetChildGameObject(next, "MainCamera"))
      cam->SendMessage("CallStart");
    else
      next->SendMessage("CallStart");
  }
  page->SetActive(false);
}

void PageOpenMysteryBox::VisitRefs(RefVisitor& v) {
  for (Ref<GameObject>& g : listItemBonus) v(g);
  for (Ref<GameObject>* g : {&containItemBonus, &mysteryBox, &effectAura, &effectExplosion, &mysteryBoxUse,
                             &effectAuraUse, &itemBonus, &effectExplosionUse, &containBox, &panelInfo})
    v(*g);
  for (Ref<Text>* t : {&textKey, &textCoin, &textBox, &textStatus, &textTitleItem, &textNoteItem}) v(*t);
}

}  // namespace zv
