/*
 * Plays the verdict of a race on the opponent's panel, counts it and then opens the result box.
 * ResetView readies the panel, StartView takes one verdict, and HideEffect, which can also arrive
 * as a message by name, closes the panel. They must run in that order: HideEffect acts on the
 * mesWin, stringTitle and bonusCoins that StartView left behind. The win and loss counts, the paid
 * tier and the coins live in Modules, not in this component.
 */
#include "online/run_effect_view_enemy.h"

#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "online/message_result_online.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"
#include "world/color_bg_win_lose.h"

namespace zv {

WinBonus WinBonusFor(int totalWinAfter, int bonusWinBefore) {
  // Each tier pays what the lower tiers have not paid yet: 1000 at 3 wins, 6000 in all at
  // 10, 16000 in all at 30.
  struct Tier {
    int wins;
    int level;
    int total;
  };
  // Highest tier first, so the loop settles on the best one reached: 12 wins pass over 30 and stop
  // at 10.
  static constexpr Tier kTiers[] = {{30, 3, 16000}, {10, 2, 6000}, {3, 1, 1000}};
  static constexpr int kPaidBefore[] = {0, 1000, 6000, 16000};
  for (const Tier& t : kTiers) {
    if (totalWinAfter < t.wins) continue;
    // This tier was paid before, so 12 wins at level 2 pay nothing and the level stays as it was.
    if (bonusWinBefore >= t.level) return {0, bonusWinBefore, 0};
    // Going from level 1 to 10 wins pays 6000 - 1000 = 5000. A negative level counts as 0, and the
    // check above keeps the index below t.level, so at most 2.
    const int paid = kPaidBefore[std::max(bonusWinBefore, 0)];
    return {t.total - paid, t.level, t.wins};
  }
  return {0, bonusWinBefore, 0};
}

bool RunEffectViewEnemy::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "HideEffect") HideEffect();
  else if (method == "ResetView") ResetView();
  else return false;
  return true;
}

void RunEffectViewEnemy::VisitRefs(RefVisitor& v) {
  v(textMessage);
  v(avatarEnemy);
  v(imageCheck);
  v(imageLoading);
  v(modelResultOnline);
}

void RunEffectViewEnemy::ResetView() {
  if (Image* avatar = avatarEnemy.get())
    avatar->sprite = Modules::fbEnemyAvatar.empty() ? Modules::iconAvatarNull : Modules::fbEnemyAvatar;
  if (auto* animator = gameObject()->GetComponent<Animator>()) {
    // A verdict trigger still pending is dropped first, or it could play after the panel closes.
    animator->ResetTrigger("TriWin");
    animator->ResetTrigger("TriLose");
    animator->SetTrigger("TriClose");
  }
  if (Image* check = imageCheck.get()) check->sprite.clear();
  if (imageLoading) imageLoading->SetActive(true);
  // Lets StartView accept the next verdict; without this the next race would show none.
  statusRun = false;
}

void RunEffectViewEnemy::StartView(bool gameWin) {
  if (statusRun) return;  // the first verdict of a race stands
  statusRun = true;
  auto* animator = gameObject()->GetComponent<Animator>();
  const char* fire = gameWin ? "TriWin" : "TriLose";
  if (animator) {
    animator->ResetTrigger(gameWin ? "TriLose" : "TriWin");
    animator->ResetTrigger("TriClose");
    animator->SetTrigger(fire);
  }
  if (Text* text = textMessage.get()) {
    text->text = gameWin ? "YOU\nWIN" : "YOU\nLOSE";
    text->color = gameWin ? colorWin : colorLose;
  }
  // Kept for HideEffect, which picks the result screen and the pose from it.
  mesWin = gameWin;
  if (gameWin) {
    // winNow is the tally a score upload carries and later takes off; totalWin is the separate
    // count behind the bonus tiers.
    ++Modules::winNow;
    // Emptied before counting, so a win that reaches no new tier doesn't repeat the last bonus.
    stringTitle.clear();
    bonusCoins = 0;
    // From 100 wins on, totalWin stands still and no tier is looked up, while winNow goes on
    // rising.
    if (Modules::totalWin < kMaxWins) CountWin();
  } else {
    ++Modules::loseNow;
  }
  Trace::Event("race.verdict", {{"win", gameWin}, {"bonusCoins", bonusCoins}, {"totalWin", Modules::totalWin}});
  Modules::PlayAudioClipFree(audioEffect, false);
}

void RunEffectViewEnemy::CountWin() {
  // Raised before the lookup, since WinBonusFor expects a count that includes this win.
  ++Modules::totalWin;
  const WinBonus bonus = WinBonusFor(Modules::totalWin, Modules::bonusWin);
  SaveLoadData::Batch commit;  // the tier and its coins reach the store together, or neither
  if (bonus.coins > 0) {
    std::string title = AllLanguages::Get(AllLanguages::playWinXTimes, Modules::indexLanguage);
    // The search goes on one place past each replacement; the digits put in hold no '?', so the
    // loop ends once each mark is replaced.
    for (size_t at = title.find('?'); at != std::string::npos; at = title.find('?', at + 1))
      title.replace(at, 1, std::to_string(bonus.tierWins));
    stringTitle = title;
    bonusCoins = bonus.coins;
    Modules::bonusWin = bonus.bonusWinAfter;
    Modules::totalCoin += bonus.coins;
    Modules::SaveCoin();
  }
  // Runs for a win without a bonus too, not only when a tier pays.
  Modules::SaveBonusWinFirst();
}

void RunEffectViewEnemy::HideEffect() {
  gameObject()->SetActive(false);
  if (GameObject* target = Modules::panelHighScoreNow.get()) target->SetActive(true);
  PageMainGame* page = nullptr;
  if (auto pages = gameObject()->world().FindObjectsOfType<PageMainGame>(); !pages.empty()) page = pages.front();
  // A winner stops running; so does a loser still on its feet (its connection dropped), or it
  // would run on, and crash into a revive offer, behind the result.
  if (mesWin || Modules::statusGame == StatusGame::play) {
    if (GameObject* hero = Modules::mainCharacter.get())
      if (auto* controller = hero->GetComponent<HeroController>()) controller->SetStopGame();
  }
  if (page && page->containUIPlay) page->containUIPlay->SetActive(false);
  if (mesWin) {
    Modules::ShowMessageWinLose(0, stringTitle, bonusCoins);
  } else {
    Modules::ShowMessageWinLose(1, "", 0);
  }
  ShowPose(mesWin);
  if (GameObject* holder = Modules::parentResultOnline.get()) holder->SetActive(true);
  if (GameObject* box = Modules::resultOnlineBox.get()) {
    box->SetActive(true);
    if (auto* dialog = box->GetComponent<MessageResultOnline>()) dialog->ShowMessageBox();
  }
  // From here SendViewEnemyNew neither hands out nor accepts pictures.
  Modules::startViewOnline = false;
}

void RunEffectViewEnemy::ShowPose(bool win) {
  World& world = gameObject()->world();
  // The last result's pose goes first, so poses don't pile up under the holder; with no holder or
  // hero the reference stays null.
  if (GameObject* old = modelResultOnline.get()) world.Destroy(old);
  modelResultOnline = nullptr;
  GameObject* holder = Modules::parentResultOnline.get();
  GameObject* hero = Modules::mainCharacter.get();
  auto* controller = hero ? hero->GetComponent<HeroController>() : nullptr;
  if (holder && controller) {
    if (GameObject* pose = (win ? controller->modelIdelWin : controller->modelIdelLose).get()) {
      GameObject* copy = world.Instantiate(*pose, holder->transform());
      // Puts the copy exactly on the holder, whatever placement the hero's own pose had; glm's
      // quaternion takes w first, so this is no rotation.
      copy->transform()->SetLocalPosition(glm::vec3(0.0f));
      copy->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
      copy->transform()->SetLocalScale(glm::vec3(1.0f));
      copy->SetActive(true);
      modelResultOnline = copy;
    }
  }
  // Done outside the pose block, so the background takes its colour even when there is no pose to
  // copy.
  if (holder)
    if (auto* colour = holder->GetComponent<ColorBGWinLose>()) colour->SetColor(win);
}

}  // namespace zv
