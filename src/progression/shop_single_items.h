#pragma once
// The single-use items of the shop by the code their row carries: 2 hoverboards, 3 the chest
// box (opened at once), 4 head starts, 5 score boosters.
#include "localisation/all_languages.h"

namespace zv {

struct ShopSingleItem {
  int codeItem;
  int* count;        // the wallet field of Modules; null for the chest box
  const int* limit;  // the most a player may hold
  void (*save)();
  const AllLanguages::Texts* label;
  const AllLanguages::Texts* detail;
};

inline constexpr int kCodeChestBox = 3;

// Null for a code the shop does not sell.
const ShopSingleItem* FindShopSingleItem(int codeItem);

// The row's count line: "Total: 5", or the chest box's "Use right after purchase".
std::string CountLine(const ShopSingleItem& item, int indexLanguage);

}  // namespace zv
