/*
 * Fills the item shop with the current wallet, best score and language, and switches between its
 * two tabs. A "CallStart" message runs the whole refresh: labels and single-use rows first, then
 * the counters, then the upgrade rows. Amounts come from Modules, while the rows' own controllers
 * load their data. The play, home and leaderboard buttons hand this behaviour's object to
 * page_navigation as the page to hide, so it has to sit on the page's root object.
 */
#include "progression/page_shop_items.h"

#include <cmath>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "progression/buy_item_controller.h"
#include "progression/page_navigation.h"
#include "progression/reading_direction.h"
#include "progression/upgrades_controller.h"

namespace zv {

void PageShopItems::Update() {
  const Input* input = Input::Of(Engine::Current());
  if (input && input->GetKeyDown(Key::Escape)) ButtonGoHomeClick();
}

bool PageShopItems::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "CallStart") CallStart();
  else return false;
  return true;
}

void PageShopItems::CallStart() {
  ChangeAllLanguage();
  UpdateCoins();
  UpdateKeys();
  // The best score is counted up here by the score count-up effect once it exists; until
  // then it is shown at once.
  if (textHighScore) textHighScore->text = std::to_string(static_cast<long long>(std::nearbyint(Modules::totalScore)));
  // Only the upgrade rows are left to load here, since ChangeAllLanguage has already reloaded the
  // single-use ones.
  for (const Ref<GameObject>& row : listUpgradeItems)
    if (row)
      if (auto* upgrade = row->GetComponentInChildren<UpgradesController>(true)) upgrade->LoadDataNow();
}

void PageShopItems::UpdateCoins() {
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
}

void PageShopItems::UpdateKeys() {
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
}

void PageShopItems::ChangeAllLanguage() {
  const int lang = Modules::indexLanguage;
  const std::string& fontA = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  const std::string& fontB = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  // Unset labels are skipped, so a scene may leave some out. Text and font are set together
  // because the font is looked up by language too.
  auto label = [&](const Ref<Text>& text, const std::string& value, const std::string& font) {
    if (!text) return;
    text->text = value;
    text->font = font;
  };
  auto get = [lang](const AllLanguages::Texts& t) { return AllLanguages::Get(t, lang); };
  // The lit and the dim look both carry the caption, so it is right in either state of the tab.
  for (const Ref<Text>* t : {&textBuyItemA, &textBuyItemB}) label(*t, get(AllLanguages::shopBuyItem), fontA);
  for (const Ref<Text>* t : {&textUpgradeA, &textUpgradeB}) label(*t, get(AllLanguages::shopUpgrades), fontA);
  label(textSingleUse, get(AllLanguages::shopSingleUse), fontA);
  label(textPlay, get(AllLanguages::menuPlay), fontA);
  for (const Ref<Text>& t : textBuy) label(t, get(AllLanguages::shopButtonBuy), fontA);

  const std::pair<const Ref<Text>*, const AllLanguages::Texts*> upgrades[] = {
      {&textJetpack, &AllLanguages::shopJetpack},       {&textSuperSneaker, &AllLanguages::shopSneaker},
      {&textMagnet, &AllLanguages::shopCoinMagnet},     {&textMultiplier, &AllLanguages::shop2xMultiplier},
      {&textHoverbike, &AllLanguages::shopHoverbike},   {&textHoverboardU, &AllLanguages::shopHoverboard}};
  // Runs parallel to upgrades: entry i here is the note for entry i there. The loop counts
  // upgrades alone, so a power-up added there needs its note at the same position here, or the
  // loop reads past the end.
  const Ref<Text>* notes[] = {&textJetpackNote,    &textSuperSneakerNote, &textMagnetNote,
                              &textMultiplierNote, &textHoverbikeNote,    &textHoverboardUNote};
  for (size_t i = 0; i < std::size(upgrades); ++i) {
    label(*upgrades[i].first, get(*upgrades[i].second), fontA);
    // Each note is one shared phrase, a space and the upgrade's translated name, so no upgrade
    // needs a note text of its own.
    label(*notes[i], get(AllLanguages::shopDetailUpgrades) + " " + get(*upgrades[i].second), fontB);
    if (*notes[i]) (*notes[i])->alignment = UpperStart(lang);
  }
  for (const Ref<GameObject>& row : listSingleItems)
    if (row)
      if (auto* item = row->GetComponentInChildren<BuyItemController>(true)) {
        item->ChangeLanguage();
        item->LoadDataNow();
      }
}

// One flag drives all four objects in opposite pairs: true shows the item panel with its lit tab
// and hides both upgrade ones, false the reverse. CallStart does not come through here, so a
// refresh leaves the open tab as it is.
void PageShopItems::ShowTab(bool items) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (panelBuyItem) panelBuyItem->SetActive(items);
  if (panelUpgrades) panelUpgrades->SetActive(!items);
  if (tabBuyItemOn) tabBuyItemOn->SetActive(items);
  if (tabUpgradesOn) tabUpgradesOn->SetActive(!items);
}

void PageShopItems::ButtonBuyItemClick() { ShowTab(true); }
void PageShopItems::ButtonUpgradesClick() { ShowTab(false); }
void PageShopItems::ButtonPlayClick() { page_navigation::Play(*gameObject()); }
void PageShopItems::ButtonGoHomeClick() { page_navigation::GoHome(*gameObject()); }
void PageShopItems::ButtonRankClick() { page_navigation::Rank(*gameObject()); }

// Covers every Ref the class declares, vector elements included; a new Ref member must be added
// here for the visitor to reach it.
void PageShopItems::VisitRefs(RefVisitor& v) {
  for (Ref<Text>* t : {&textKey, &textCoin, &textHighScore, &textBuyItemA, &textBuyItemB, &textUpgradeA,
                       &textUpgradeB, &textSingleUse, &textPlay, &textJetpack, &textSuperSneaker, &textMagnet,
                       &textMultiplier, &textHoverbike, &textHoverboardU, &textJetpackNote, &textSuperSneakerNote,
                       &textMagnetNote, &textMultiplierNote, &textHoverbikeNote, &textHoverboardUNote})
    v(*t);
  for (Ref<Text>& t : textBuy) v(t);
  for (Ref<GameObject>* g : {&panelBuyItem, &panelUpgrades, &tabBuyItemOn, &tabUpgradesOn}) v(*g);
  for (Ref<GameObject>& g : listSingleItems) v(g);
  for (Ref<GameObject>& g : listUpgradeItems) v(g);
}

}  // namespace zv
