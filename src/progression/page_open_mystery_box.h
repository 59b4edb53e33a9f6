#pragma once
// The mystery-box page: one box per tap, a prize drawn from the prize table, then the next box
// or the page it was opened for (the leaderboard after a run, the shop after a chest box).
#include <vector>

#include "platform/scene/component.h"

namespace zv {

class Text;

class PageOpenMysteryBox final : public Behaviour {
 public:
  std::vector<Ref<GameObject>> listItemBonus;  // prize models by kind
  Ref<GameObject> containItemBonus;
  Ref<GameObject> mysteryBox, effectAura, effectExplosion;  // templates
  Ref<GameObject> mysteryBoxUse, effectAuraUse, itemBonus, effectExplosionUse;
  Ref<GameObject> containBox;  // where the box and its glow are placed
  Ref<GameObject> panelInfo;   // the card under the prize's title and description
  Ref<Text> textKey, textCoin, textBox, textStatus, textTitleItem, textNoteItem;
  float timeCreateItem = 0.5f;
  float timeAllowTap = 1.0f;
  float timeDestroyBox = 0.4f;
  bool openDone = false;
  bool allowTap = true;

  void Update() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  void CallStart();
  void TapScene();
  void CreateItemBonus();
  void AllowClickTap();

 private:
  void ShowWallet();
  void ClearCopies();
  void LeavePage();
};

}  // namespace zv
