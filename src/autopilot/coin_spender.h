#pragma once
// How the autopilot spends its coins between runs, as a player would: the cheap first levels
// of every upgrade, then the next hero of the list, then whatever upgrade the wallet allows.
// It only decides; the autopilot presses.
#include <optional>
#include <string>

namespace zv {

class GameObject;

class CoinSpender {
 public:
  // Upgrades up to this price come before saving for a hero.
  static constexpr int kCheapUpgrade = 1000;

  struct Step {
    GameObject* root;    // the shown page or the menu
    std::string button;  // the button's name under it
  };

  // The next press for what is on screen; none when there is nothing to buy (in the menu:
  // go and play).
  std::optional<Step> Next() const;

  // The code and price of the hero to buy next, if any is affordable now.
  static std::optional<std::pair<std::string, int>> HeroToBuy();
  // The upgrade row to buy next, if any is affordable now and worth it.
  static std::optional<int> UpgradeToBuy();
};

}  // namespace zv
