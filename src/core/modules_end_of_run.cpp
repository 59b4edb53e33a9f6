// The end of a run: the two revives, the banking of a finished run, the interstitial pacing,
// the first-crash gift and the choice of the page that follows.
#include <algorithm>
#include <climits>
#include <glm/geometric.hpp>

#include "core/end_of_run_dialogs.h"
#include "core/enemy_controller.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "progression/save_load_data.h"
#include "services/ads_controller.h"
#include "services/phone_bridge.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/item_information.h"

namespace zv {
namespace {

// Obstacles and pickups this close to the hero would hit it again right after a revive.
void ClearWayAround(World& world, const glm::vec3& centre, float radius) {
  auto near = [&](GameObject* go) {
    return glm::distance(go->transform()->position(), centre) <= radius;
  };
  for (BarrierInformation* info : world.FindObjectsOfType<BarrierInformation>()) {
    GameObject* parent = info->parentBarrier.get();
    if (!parent || info->neverDestroy || !parent->activeInHierarchy() || !near(info->gameObject())) continue;
    if (auto* controller = parent->GetComponent<BarrierController>()) controller->ResetBarrier();
    parent->SetActive(false);
  }
  for (ItemInformation* item : world.FindObjectsOfType<ItemInformation>()) {
    const TypeItems type = item->typeItem;
    if (type == TypeItems::nextGate || type == TypeItems::startTunner || type == TypeItems::endTunner) continue;
    if (!near(item->gameObject())) continue;
    item->ResetItem();
    item->gameObject()->SetActive(false);
  }
}

// What both revives do once the price (if any) is settled.
void Revive() {
  HeroController* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
  if (hero) hero->ResetItemUse();
  Modules::RebornGame();
  if (hero) hero->ReStart();
  if (GameObject* burst = Modules::parReborn.get()) {
    burst->SetActive(true);
    if (auto* particles = burst->GetComponent<ParticleSystem>()) particles->Play();
  }
  Modules::PlayAudioClipFree(Modules::audioParReborn, false);
  if (hero && Engine::HasCurrent())
    ClearWayAround(Engine::Current().world(), hero->transform()->position(), Modules::rangeReborn * Modules::speedGame);
  // The chaser starts over far behind, without its catch clip.
  if (Engine::HasCurrent())
    for (PageMainGame* page : Engine::Current().world().FindObjectsOfType<PageMainGame>())
      if (EnemyController* chaser = page->createEnemyLeft ? page->createEnemyLeft->GetComponent<EnemyController>() : nullptr)
        chaser->ReStart(false);
  if (hero) hero->statusHero = StatusHero::run;
}

void ShowRoot(const Ref<GameObject>& root, bool show) {
  if (root) root->SetActive(show);
}

// The page's behaviour sits on its "MainCamera" child; shells without one just show.
void StartPage(const Ref<GameObject>& root) {
  if (!root) return;
  if (GameObject* cam = Modules::GetChildGameObject(root.get(), "MainCamera")) cam->SendMessage("CallStart");
}

}  // namespace

int Modules::RebornPrice() {
  if (timeSaveMe <= 0) return 1;
  if (timeSaveMe >= 31) return INT_MAX;
  return 1 << timeSaveMe;
}

bool Modules::HandleReborn() {
  const int price = RebornPrice();
  if (totalKey < price) return false;
  totalKey -= price;
  SaveKey();
  Revive();
  return true;
}

bool Modules::HandleReborn2() {
  Revive();
  return true;
}

void Modules::RebornGame() {
  statusGame = StatusGame::play;
  speedAddMoreUse = 1.0f;
  useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus = false;
  distanceEnemy = 2;
  if (timeSaveMe < INT_MAX) timeSaveMe += 1;
  if (panelCrackGlass) panelCrackGlass->SetActive(false);
  runGameOverEffect = false;
  getPointFirst = false;
  // A revived run is a new stretch of the same run: it is banked when it ends for good.
  showScorePlay = false;
}

void Modules::CheckShowAds() {
  // The tutorial and a race are no place for adverts, and their ends do not count.
  if (gameGuide == "YES" || startViewOnline) return;
  if (runTimeShowInterstitial < timeShowInterstitial - 1) {
    runTimeShowInterstitial += 1;
    return;
  }
  if (ADSController::Instance) ADSController::Instance->ShowInterstitial();
  runTimeShowInterstitial = 0;
}

bool Modules::CheckReceivedFB() {
  return std::find(listHeroUnlock.begin(), listHeroUnlock.end(), codeHeroReward) != listHeroUnlock.end();
}

bool Modules::BankRun() {
  // The gift dialog, a double tap or a late countdown may all try to end the same run.
  if (showScorePlay) return false;
  showScorePlay = true;
  // One commit: a kill in the middle must not bank the coins without the track position or
  // the new best.
  SaveLoadData::Batch batch;
  UpdateIndexRunTerrain();
  totalCoin += coinPlayer;
  SaveCoin();
  // Boards, head starts and boosters picked up on the way are counted but not saved when
  // picked up; the run's end keeps them with its coins.
  SaveSkis();
  SaveHeadStart();
  SaveScoreBooster();
  if (scorePlayer <= totalScore) return false;
  totalScore = scorePlayer;
  SaveScore();
  return true;
}

void Modules::HandleGameOver() {
  if (showScorePlay) return;
  CheckShowAds();
  const bool newBest = BankRun();
  Trace::Event("game over", {{"score", scorePlayer}, {"coins", coinPlayer}, {"best", newBest}});
  if (newBest && containHighScore) {
    ShowRoot(containHighScore, true);
    ShowRoot(containMainGame, false);
    StartPage(containHighScore);
    return;
  }
  ShowPageAfterRun(containMainGame.get());
}

void Modules::ShowPageAfterRun(GameObject* from) {
  if (totalMysteryBox >= 1 && containOpenBox) {
    nextPageOpenBox = "ShowAchievement";
    ShowRoot(containOpenBox, true);
    if (from && from != containOpenBox.get()) from->SetActive(false);
    StartPage(containOpenBox);
    return;
  }
  ShowRoot(containAchievement, true);
  if (from && from != containAchievement.get()) from->SetActive(false);
  StartPage(containAchievement);
}

void Modules::ShowBonusFirst() {
  SaveLoadData::Batch batch;  // the gift is had whole or not at all
  totalCoin += 5000;
  SaveCoin();
  if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) == listSkisUnlock.end()) {
    listSkisUnlock.push_back(codeSkisReward);
    SaveListSkisUnlock();
  }
  bonusFirst = 1;
  SaveBonusWinFirst();
  OpenDialogBox(bonusFirstBox.get());
}

void Modules::EndRunAfterCrash() {
  if (bonusFirst < 1)
    ShowBonusFirst();
  else
    HandleGameOver();
}

}  // namespace zv
