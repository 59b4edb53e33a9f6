/*
 * Fills a shop row's texts from the item found by codeItem: LoadDataNow refreshes the count,
 * ChangeLanguage the label and detail.
 */
#include "progression/buy_item_controller.h"

#include "core/modules.h"
#include "platform/ui/text.h"
#include "progression/reading_direction.h"
#include "progression/shop_single_items.h"

namespace zv {

void BuyItemController::LoadDataNow() {
  const ShopSingleItem* item = FindShopSingleItem(codeItem);
  // An unknown code leaves the text as it was.
  if (!item || !textTotal) return;
  const int lang = Modules::indexLanguage;
  // Font and count line both depend on the language, so a language change needs LoadDataNow as
  // well as ChangeLanguage.
  textTotal->font = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  textTotal->text = CountLine(*item, lang);
}

void BuyItemController::ChangeLanguage() {
  const ShopSingleItem* item = FindShopSingleItem(codeItem);
  if (!item) return;
  const int lang = Modules::indexLanguage;
  if (textLabel) {
    textLabel->text = AllLanguages::Get(*item->label, lang);
    textLabel->font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  }
  if (textDetail) {
    textDetail->text = AllLanguages::Get(*item->detail, lang);
    textDetail->font = AllLanguages::Get(AllLanguages::listFontLangB, lang);
    textDetail->alignment = UpperStart(lang);
  }
}

}  // namespace zv
