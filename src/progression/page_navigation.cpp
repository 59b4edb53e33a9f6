/*
 * Swaps the shop and hero pages for the menu, a run or the leaderboard by showing the next page
 * and hiding the one passed in. Going home and playing share one swap, then look up the menu's
 * behaviour to refresh its counters. After a finished game both call ResetGame; otherwise Play
 * goes on through CheckTapNow. Without that behaviour the swap still happens, but nothing is reset
 * or refreshed.
 */
#include "progression/page_navigation.h"

#include "core/modules.h"
#include "core/page_main_game.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv::page_navigation {
namespace {

void ShowMainPage(GameObject& page) {
  if (GameObject* main = Modules::containMainGame.get()) main->SetActive(true);
  page.SetActive(false);
}

void RefreshWallet(PageMainGame& main) {
  if (main.textTotalCoins) main.textTotalCoins->text = std::to_string(Modules::totalCoin);
  if (main.textSkis) main.textSkis->text = std::to_string(Modules::totalSkis);
  if (main.textKey) main.textKey->text = std::to_string(Modules::totalKey);
}

}  // namespace

PageMainGame* MainPage(const GameObject& from) {
  auto pages = from.world().FindObjectsOfType<PageMainGame>();
  return pages.empty() ? nullptr : pages.front();
}

void GoHome(GameObject& page) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowMainPage(page);
  PageMainGame* main = MainPage(page);
  if (!main) return;
  if (Modules::statusGame == StatusGame::over) main->ResetGame();
  RefreshWallet(*main);
}

void Play(GameObject& page) {
  Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  // Raised before ResetGame or CheckTapNow runs, so either one finds the request already set.
  Modules::autoTapPlay = true;
  ShowMainPage(page);
  PageMainGame* main = MainPage(page);
  if (!main) return;
  RefreshWallet(*main);
  if (Modules::statusGame == StatusGame::over)
    main->ResetGame();
  else
    main->CheckTapNow();
}

void Rank(GameObject& page) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  GameObject* board = Modules::containAchievement.get();
  // With no leaderboard the current page stays open instead of giving way to nothing.
  if (!board) return;
  board->SetActive(true);
  page.SetActive(false);
  // The leaderboard's behaviour sits on its "MainCamera" child; a shell without one just shows.
  if (GameObject* cam = Modules::GetChildGameObject(board, "MainCamera")) cam->SendMessage("CallStart");
  board->SendMessage("CallStart");
}

}  // namespace zv::page_navigation
