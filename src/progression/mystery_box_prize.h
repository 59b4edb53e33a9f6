#pragma once
// The prize table of a mystery box: a draw r from 0 to 99 picks the kind, an amount is drawn
// from the prize model's range, and the wallet takes it within its caps.
namespace zv {

enum class PrizeKind { coins = 0, keys = 1, hoverboards = 2, headStarts = 3, scoreBoosters = 4 };

// The kind for a draw r in 0..99.
PrizeKind PrizeKindOf(int r);
// A coin amount as paid: at least 100, rounded to the nearest hundred (halves to the even one).
int CoinPrize(int drawn);
// Adds up to `amount` of the kind to the wallet within its cap, saves it and returns how much
// was added.
int GrantPrize(PrizeKind kind, int amount);

}  // namespace zv
