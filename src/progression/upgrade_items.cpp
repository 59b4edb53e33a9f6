/*
 * Ties each upgrade row's code to the level it raises, that level's save and its title, and prices
 * the next step.
 */
#include "progression/upgrade_items.h"

#include <cmath>

#include "core/modules.h"

namespace zv {

const UpgradeItem* FindUpgradeItem(int codeItem) {
  // The code is the position in this table, so reordering the rows would change what each code
  // upgrades.
  static const UpgradeItem items[] = {
      {&Modules::levelUpgradeRocket, &Modules::SaveLevelRocket, &AllLanguages::shopJetpack},
      {&Modules::levelUpgradePower, &Modules::SaveLevelPower, &AllLanguages::shopSneaker},
      {&Modules::levelUpgradeMagnet, &Modules::SaveLevelMagnet, &AllLanguages::shopCoinMagnet},
      {&Modules::levelUpgradeXPoint, &Modules::SaveLevelXPoint, &AllLanguages::shop2xMultiplier},
      {&Modules::levelUpgradeCable, &Modules::SaveLevelCable, &AllLanguages::shopHoverbike},
      {&Modules::levelUpgradeSkis, &Modules::SaveLevelSkis, &AllLanguages::shopHoverboard},
  };
  if (codeItem < 0 || codeItem >= static_cast<int>(std::size(items))) return nullptr;
  return &items[codeItem];
}

// Level 0 costs 500 and level 3 costs 4000. With a cap of 256000, level 9 reaches it exactly (250
// x 1024) and higher levels cost the same.
int UpgradeCost(int level, float maxCost) {
  // A damaged save may hold any level: the exponent is kept in range before the power.
  const double exponent = std::clamp(level + 1, 0, 60);
  const double cost = std::min(250.0 * std::pow(2.0, exponent), static_cast<double>(maxCost));
  return static_cast<int>(std::nearbyint(cost));
}

}  // namespace zv
