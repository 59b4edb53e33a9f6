#pragma once
// The six power-ups that coins can lengthen, by the code their upgrade row carries.
#include "localisation/all_languages.h"

namespace zv {

struct UpgradeItem {
  int* level;                        // the level field of Modules
  void (*save)();                    // its save operation
  const AllLanguages::Texts* title;  // the row's title
};

// The item of a row's code (0 jetpack, 1 sneakers, 2 magnet, 3 multiplier, 4 hoverbike,
// 5 hoverboard); null for any other code.
const UpgradeItem* FindUpgradeItem(int codeItem);

// Price of the level after `level`: 250 x 2^(level+1), capped at maxCost; rounded to whole coins.
int UpgradeCost(int level, float maxCost);

}  // namespace zv
