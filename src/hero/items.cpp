// What a pickup does once the hero has it. Coins and keys are counted here; the power-ups,
// flights and wallet items are handed on to their owner.
#include <string>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "hero/hero_seams.h"
#include "platform/ui/text.h"

namespace zv {

void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  switch (codeItem) {
    case TypeItems::coin:
      Modules::coinPlayer += 1;
      if (Text* label = Modules::textCoinPlay.get()) label->text = std::to_string(Modules::coinPlayer);
      break;
    case TypeItems::key:
      Modules::totalKey += 1;
      // Keys are rare and bought with real money elsewhere: one picked up must survive the app
      // being closed before the run ends.
      Modules::SaveKey();
      break;
    case TypeItems::nextGate:
    case TypeItems::startTunner:
    case TypeItems::endTunner:
      break;  // their effect is done on contact
    default:
      if (HeroSeams::runFunctionItem) HeroSeams::runFunctionItem(*this, codeItem, pointXItems, useBuy);
      break;
  }
}

}  // namespace zv
