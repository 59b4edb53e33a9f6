#pragma once
// The item shop: single-use items on one tab, the power-up upgrades on the other, the wallet
// and best score on top, and the way back to the menu, into a run or to the leaderboard.
#include <vector>

#include "platform/scene/component.h"

namespace zv {

class Text;

class PageShopItems final : public Behaviour {
 public:
  Ref<Text> textKey, textCoin, textHighScore;
  Ref<GameObject> panelBuyItem, panelUpgrades;
  // Each tab has a lit look (A, shown while its panel is open) and a dim one (B).
  Ref<GameObject> tabBuyItemOn, tabUpgradesOn;
  Ref<Text> textBuyItemA, textBuyItemB, textUpgradeA, textUpgradeB, textSingleUse, textPlay;
  std::vector<Ref<Text>> textBuy;
  Ref<Text> textJetpack, textSuperSneaker, textMagnet, textMultiplier, textHoverbike, textHoverboardU;
  Ref<Text> textJetpackNote, textSuperSneakerNote, textMagnetNote, textMultiplierNote, textHoverbikeNote,
      textHoverboardUNote;
  std::vector<Ref<GameObject>> listSingleItems;
  std::vector<Ref<GameObject>> listUpgradeItems;

  void Update() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  void CallStart();
  void UpdateCoins();
  void UpdateKeys();
  void ChangeAllLanguage();
  void ButtonBuyItemClick();
  void ButtonUpgradesClick();
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonRankClick();

 private:
  void ShowTab(bool items);
};

}  // namespace zv
