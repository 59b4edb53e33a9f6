#include "progression/button_upgrades_item.h"

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"
#include "progression/upgrade_items.h"
#include "progression/upgrades_controller.h"

namespace zv {

void ButtonUpgradesItem::Start() {
  if (textNote) originColorNote = textNote->color;
}

void ButtonUpgradesItem::ButtonClick() {
  if (showingError_) return;
  const UpgradeItem* item = FindUpgradeItem(codeItem);
  auto* row = gameObject()->GetComponentInParent<UpgradesController>();
  if (!item || !row) return;
  const int lang = Modules::indexLanguage;
  if (textNote) textNote->font = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  Modules::PlayAudioClipFree(Modules::audioButton, false);

  // The price is the row's own number, the one its label shows.
  const int price = row->Price();
  // A full bar is told so whatever the wallet holds: asking for coins that would buy
  // nothing sends the player off to earn them for no reason.
  if (*item->level >= Modules::maxLevelItem) {
    ShowError(AllLanguages::Get(AllLanguages::shopMaxLevel, lang));
    return;
  }
  if (price < 0 || Modules::totalCoin < price) {
    ShowError(AllLanguages::Get(AllLanguages::shopNotEnough, lang));
    return;
  }
  {
    SaveLoadData::Batch batch;  // the coins and the level go to the disk together
    *item->level += 1;
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    item->save();
  }
  Trace::Event("shop.upgrade", {{"codeItem", codeItem}, {"level", *item->level}, {"price", price}});
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  row->LoadDataNow();
}

void ButtonUpgradesItem::ShowError(const std::string& errorData) {
  showingError_ = true;
  if (progressBox) progressBox->SetActive(false);
  if (textNote) {
    textNote->gameObject()->SetActive(true);
    textNote->text = errorData;
    textNote->color = colorError;
  }
  Trace::Event("shop.refused", {{"codeItem", codeItem}, {"message", errorData}});
  Invoke("ReturnValueTotal", timeShowError, [this] { ReturnValueTotal(); });
}

void ButtonUpgradesItem::ReturnValueTotal() {
  showingError_ = false;
  if (progressBox) progressBox->SetActive(true);
  if (textNote) {
    textNote->gameObject()->SetActive(false);
    textNote->text.clear();
    textNote->color = originColorNote;
  }
}

void ButtonUpgradesItem::VisitRefs(RefVisitor& v) {
  v(progressBox);
  v(textCost);
  v(textNote);
  v(textCoin);
}

}  // namespace zv
