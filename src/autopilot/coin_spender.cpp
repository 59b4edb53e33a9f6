/*
 * Picks the next single button press that turns coins into upgrades or heroes. Next keeps no
 * state: each call reads the page on screen, the wallet and what is owned, so a purchase becomes a
 * chain of calls from menu to page to buy button and home again. The menu and the pages ask the
 * same two functions, so a page is opened only when something in it can be bought.
 */
#include "autopilot/coin_spender.h"

#include <algorithm>
#include <cmath>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/scene/game_object.h"
#include "progression/page_construct_hero.h"
#include "progression/upgrade_items.h"

namespace zv {
namespace {

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

bool Owns(const std::string& code) {
  return std::find(Modules::listHeroUnlock.begin(), Modules::listHeroUnlock.end(), code) !=
         Modules::listHeroUnlock.end();
}

// The cheapest upgrade and its row code, or none when every item is at the top.
std::optional<std::pair<int, int>> CheapestUpgrade() {
  std::optional<std::pair<int, int>> best;
  // Codes are walked from 0 until the lookup returns null, so they must stay contiguous.
  for (int code = 0; const UpgradeItem* item = FindUpgradeItem(code); ++code) {
    if (*item->level >= Modules::maxLevelItem) continue;
    const int price = UpgradeCost(*item->level, 256000.0f);
    // On equal prices the lower code wins.
    if (!best || price < best->first) best = std::pair{price, code};
  }
  return best;
}

// The first hero of the list not owned yet, with its price.
std::optional<std::pair<std::string, int>> NextHero() {
  // List order, not price, picks the hero; entries without a model or controller are passed over.
  for (const Ref<GameObject>& model : Modules::listHeroUse)
    if (const auto* hero = model ? model->GetComponent<HeroController>() : nullptr; hero && !Owns(hero->idHero))
      return std::pair{hero->idHero, static_cast<int>(std::nearbyint(hero->costHero))};
  return std::nullopt;
}

}  // namespace

std::optional<int> CoinSpender::UpgradeToBuy() {
  const auto cheapest = CheapestUpgrade();
  if (!cheapest || cheapest->first > Modules::totalCoin) return std::nullopt;
  // With heroes still to buy, only the cheap first levels are worth the coins.
  if (NextHero() && cheapest->first > kCheapUpgrade) return std::nullopt;
  // With 5000 coins, a cheapest upgrade at 1500 is held back while a hero is still unowned, even
  // one that costs 9000, and is bought once all are owned.
  return cheapest->second;
}

std::optional<std::pair<std::string, int>> CoinSpender::HeroToBuy() {
  const auto next = NextHero();
  if (!next || next->second > Modules::totalCoin) return std::nullopt;
  return next;
}

std::optional<CoinSpender::Step> CoinSpender::Next() const {
  if (GameObject* shop = Shown(Modules::containShopItem) ? Modules::containShopItem.get() : nullptr) {
    const auto upgrade = UpgradeToBuy();
    GameObject* panel = Modules::GetChildGameObject(shop, "PanelUpgrades");
    // The rows are reached only once their panel is active, so this press comes first and the buy
    // follows on a later call.
    if (upgrade && panel && !panel->activeSelf()) return Step{shop, "ButtonUpgrades"};
    if (upgrade)
      if (GameObject* row = Modules::GetChildGameObject(shop, "Upgrade" + std::to_string(*upgrade)))
        return Step{row, "ButtonBuy"};
    // Also the way out when the wanted row is not found, so the shop cannot hold up the next run.
    return Step{shop, "ButtonHome"};
  }
  if (GameObject* page = Shown(Modules::containHeroConstruct) ? Modules::containHeroConstruct.get() : nullptr) {
    const auto hero = HeroToBuy();
    const auto* construct = page->GetComponent<PageConstructHero>();
    if (!hero || !construct) return Step{page, "ButtonHome"};
    // Buying takes two presses: the entry selects the hero, and the coin button follows once the
    // page reports that hero as chosen.
    if (construct->codeHeroChoose == hero->first) return Step{page, "ButtonCoinHero"};
    return Step{page, "Entry" + hero->first};
  }
  if (Modules::statusGame != StatusGame::menu || !Shown(Modules::containMainGame)) return std::nullopt;
  if (UpgradeToBuy()) return Step{Modules::containMainGame.get(), "ButtonShop"};
  if (HeroToBuy()) return Step{Modules::containMainGame.get(), "ButtonHero"};
  return std::nullopt;
}

}  // namespace zv
