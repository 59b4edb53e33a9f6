#include "online/message_result_online.h"

#include "core/modules.h"
#include "core/page_main_game.h"
#include "localisation/all_languages.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv {

bool MessageResultOnline::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "ShowMessageBox") ShowMessageBox();
  else if (method == "ButtonOkayClick") ButtonOkayClick();
  else return false;
  return true;
}

void MessageResultOnline::ShowMessageBox() {
  if (Text* text = textButOkay.get()) {
    text->text = AllLanguages::Get(AllLanguages::playBonusButton, Modules::indexLanguage);
    text->font = AllLanguages::Get(AllLanguages::listFontLangA, Modules::indexLanguage);
  }
}

void MessageResultOnline::ButtonOkayClick() {
  Modules::CheckShowAds();
  // The race run is banked as any run is: track position, coins, pickups and a new best
  // score in one commit, and only once however often the button is pressed.
  Modules::BankRun();
  Trace::Event("race.banked", {{"score", Modules::scorePlayer}, {"coins", Modules::coinPlayer}});
  gameObject()->SetActive(false);
  if (GameObject* holder = Modules::parentResultOnline.get()) holder->SetActive(false);
  if (GameObject* panel = Modules::panelTextEffectWinLose.get()) panel->SetActive(false);
  Modules::autoTapPlay = false;
  if (auto pages = gameObject()->world().FindObjectsOfType<PageMainGame>(); !pages.empty()) pages.front()->ResetGame();
}

}  // namespace zv
