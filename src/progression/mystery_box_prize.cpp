/*
 * Turns a draw into a prize kind and pays an amount of it into the wallet counts in Modules.
 * GrantPrize saves the count it touched and returns what was really added: less than asked at a
 * cap, or a rounded sum for coins.
 */
#include "progression/mystery_box_prize.h"

#include <algorithm>
#include <cmath>

#include "core/modules.h"

namespace zv {
namespace {

// Adds within the cap; a wallet already over it (a damaged save) keeps what it has.
int AddCapped(int& count, int amount, int cap) {
  // With 8 owned and a cap of 10, an amount of 5 grants 2; with 12 owned the room is -2, which max
  // turns into 0.
  const int granted = std::max(0, std::min(amount, cap - count));
  count += granted;
  return granted;
}

}  // namespace

PrizeKind PrizeKindOf(int r) {
  // The bounds are cumulative, giving the kinds 40, 20, 15, 15 and 10 of the 100 draws.
  if (r < 40) return PrizeKind::coins;
  if (r < 60) return PrizeKind::keys;
  if (r < 75) return PrizeKind::hoverboards;
  if (r < 90) return PrizeKind::headStarts;
  return PrizeKind::scoreBoosters;
}

int CoinPrize(int drawn) {
  const double n = std::max(drawn, 100);
  // 250 becomes 2.5, then 2, and pays 200; 350 becomes 3.5, then 4, and pays 400.
  return static_cast<int>(std::nearbyint(n / 100.0) * 100.0);
}

int GrantPrize(PrizeKind kind, int amount) {
  amount = std::max(amount, 0);
  switch (kind) {
    case PrizeKind::coins: {
      const int coins = CoinPrize(amount);
      Modules::totalCoin += coins;
      Modules::SaveCoin();
      return coins;
    }
    case PrizeKind::keys:
      Modules::totalKey += amount;
      Modules::SaveKey();
      return amount;
    case PrizeKind::hoverboards: {
      const int n = AddCapped(Modules::totalSkis, amount, Modules::maxHoverboard);
      Modules::SaveSkis();
      return n;
    }
    case PrizeKind::headStarts: {
      const int n = AddCapped(Modules::totalHeadStart, amount, Modules::maxHeadstart);
      Modules::SaveHeadStart();
      return n;
    }
    case PrizeKind::scoreBoosters: {
      const int n = AddCapped(Modules::totalScoreBooster, amount, Modules::maxScorebooster);
      Modules::SaveScoreBooster();
      return n;
    }
  }
  return 0;
}

}  // namespace zv
