/*
 * Shows an upgrade's next price and its progress, both worked out from the live level in Modules.
 * Start fills them once; after a level changes, LoadDataNow has to run again.
 */
#include "progression/upgrades_controller.h"

#include <algorithm>

#include "core/modules.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/upgrade_items.h"

namespace zv {

void UpgradesController::Start() {
  LoadDataNow();
  if (textNote) textNote->gameObject()->SetActive(false);
}

int UpgradesController::Price() const {
  const UpgradeItem* item = FindUpgradeItem(codeItem);
  return item ? UpgradeCost(*item->level, maxCost) : -1;
}

void UpgradesController::LoadDataNow() {
  const UpgradeItem* item = FindUpgradeItem(codeItem);
  if (!item) return;
  if (textCost) textCost->text = std::to_string(Price());
  if (progressBox) {
    // At least 1, so a maximum of zero cannot divide by zero. With ten steps, level 3 fills 0.3 of
    // the bar.
    const float steps = static_cast<float>(std::max(Modules::maxLevelItem, 1));
    progressBox->SetFillAmount(std::clamp(static_cast<float>(*item->level) / steps, 0.0f, 1.0f));
  }
}

void UpgradesController::VisitRefs(RefVisitor& v) {
  v(progressBox);
  v(textCost);
  v(textNote);
}

}  // namespace zv
