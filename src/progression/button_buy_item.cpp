/*
 * Sells one item per press: ButtonClick checks the wallet and the item's limit, takes the coins,
 * raises the count and saves. An item without a count opens the box page instead. A refusal goes
 * through ShowError, which blocks further presses until its timer runs ReturnValueTotal.
 */
#include "progression/button_buy_item.h"

#include "core/modules.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"
#include "progression/shop_single_items.h"

namespace zv {

void ButtonBuyItem::Start() {
  // Remembered before a refusal can recolour the note, so that ReturnValueTotal can restore it.
  if (textNote) originColorNote = textNote->color;
  if (textCost && priceItem >= 0) textCost->text = std::to_string(priceItem);
}

void ButtonBuyItem::ButtonClick() {
  const ShopSingleItem* item = FindShopSingleItem(codeItem);
  if (showingError_ || !item || priceItem < 0) return;
  const int lang = Modules::indexLanguage;
  if (textNote) textNote->font = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  Modules::PlayAudioClipFree(Modules::audioButton, false);

  // Having exactly the price is enough and leaves 0 coins. This comes before the limit, so a
  // player short of coins hears about the coins first.
  if (Modules::totalCoin < priceItem) {
    ShowError(AllLanguages::Get(AllLanguages::shopNotEnough, lang));
    return;
  }
  // An item with a count must have a limit too. With a limit of 5, a press at count 4 buys and one
  // at 5 is refused.
  if (item->count && *item->count >= *item->limit) {
    ShowError(AllLanguages::Get(AllLanguages::shopMaxNumber, lang));
    return;
  }
  {
    SaveLoadData::Batch batch;  // the coins and what they bought go to the disk together
    Modules::totalCoin -= priceItem;
    Modules::SaveCoin();
    if (item->count) {
      *item->count += 1;
      item->save();
    }
  }
  Trace::Event("shop.buy", {{"codeItem", codeItem}, {"price", priceItem}});
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  if (!item->count) {
    OpenBoughtBox();
    return;
  }
  if (textNote) textNote->text = CountLine(*item, lang);
}

// The chest box opens at once on the box page, which comes back here when it is done.
void ButtonBuyItem::OpenBoughtBox() {
  // Set before CallStart is sent, so the way back is known when the box page starts.
  Modules::nextPageOpenBox = "ShopItems";
  GameObject* box = Modules::containOpenBox.get();
  if (!box) return;
  box->SetActive(true);
  if (GameObject* shop = Modules::containShopItem.get()) shop->SetActive(false);
  if (GameObject* page = Modules::GetChildGameObject(box, "MainCamera")) page->SendMessage("CallStart");
}

void ButtonBuyItem::ShowError(const std::string& message) {
  showingError_ = true;
  if (textNote) {
    textNote->text = message;
    textNote->color = colorNotCoin;
  }
  Trace::Event("shop.refused", {{"codeItem", codeItem}, {"message", message}});
  Invoke("ReturnValueTotal", timeShowError, [this] { ReturnValueTotal(); });
}

void ButtonBuyItem::ReturnValueTotal() {
  // Cleared before the early return, or a button without a note would stay blocked after its first
  // refusal.
  showingError_ = false;
  if (!textNote) return;
  // The line is built afresh from the item, so it shows the current count and language.
  if (const ShopSingleItem* item = FindShopSingleItem(codeItem)) textNote->text = CountLine(*item, Modules::indexLanguage);
  textNote->color = originColorNote;
}

}  // namespace zv
