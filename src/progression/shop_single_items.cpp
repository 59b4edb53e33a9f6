/*
 * Maps a shop row's code to a table entry that points at the live Modules counter, its limit and
 * its save function, so a change made through the entry changes the wallet itself. CountLine reads
 * the same counter.
 */
#include "progression/shop_single_items.h"

#include "core/modules.h"

namespace zv {

const ShopSingleItem* FindShopSingleItem(int codeItem) {
  // The chest box has null for count, limit and save; test them before use.
  static const ShopSingleItem items[] = {
      {2, &Modules::totalSkis, &Modules::maxHoverboard, &Modules::SaveSkis, &AllLanguages::shopHoverboard,
       &AllLanguages::shopDetailHoverboard},
      {kCodeChestBox, nullptr, nullptr, nullptr, &AllLanguages::shopChestBox, &AllLanguages::shopDetailChestbox},
      {4, &Modules::totalHeadStart, &Modules::maxHeadstart, &Modules::SaveHeadStart, &AllLanguages::shopHeadStart,
       &AllLanguages::shopDetailHeadstart},
      {5, &Modules::totalScoreBooster, &Modules::maxScorebooster, &Modules::SaveScoreBooster,
       &AllLanguages::shopScoreBooster, &AllLanguages::shopDetailScoreBooster},
  };
  for (const ShopSingleItem& item : items)
    if (item.codeItem == codeItem) return &item;
  return nullptr;
}

std::string CountLine(const ShopSingleItem& item, int indexLanguage) {
  // Catches the chest box before its null count would be dereferenced below.
  if (!item.count) return AllLanguages::Get(AllLanguages::shopUseRight, indexLanguage);
  return AllLanguages::Get(AllLanguages::shopTotal, indexLanguage) + " " + std::to_string(*item.count);
}

}  // namespace zv
