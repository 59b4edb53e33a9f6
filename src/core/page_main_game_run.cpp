// The life of a run on the main page: reset to the menu, the menu staging, the tap to play,
// the start animation, the in-run item buttons and the target-score panel.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/button_item_buy.h"
#include "core/enemy_controller.h"
#include "core/hero_catalogue.h"
#include "core/page_main_game.h"
#include "core/recorder.h"
#include "online/avatar_picture.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "missions/goal_dialog.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/net/http_client.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/time/coroutine.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ads_controller.h"
#include "world/terrain_controller.h"

namespace zv {
namespace {

// How fast the hero and the chaser close on their run positions during the start animation.
constexpr float kStartMoveSpeed = 7.5f;

// An unset reference is skipped, so callers can switch optional widgets without testing each one
// first.
void SetActive(const Ref<GameObject>& go, bool value) {
  if (go) go->SetActive(value);
}

// Moves at most maxStep along the straight line and returns the target itself once it is within
// reach, so there is no overshoot. With a step of 0.15, a point 3 units away comes 0.15 closer,
// and one 0.1 away lands exactly. The zero-length test keeps the division below from dividing by
// zero.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len <= maxStep || len == 0.0f) return to;
  return from + d / len * maxStep;
}

// Gives null both for a missing object and for one without the component, so callers need a single
// test.
EnemyController* ChaserOf(const Ref<GameObject>& go) { return go ? go->GetComponent<EnemyController>() : nullptr; }

// The first shown track piece, which carries the parked police car away once the run starts.
Transform* FirstShownPiece(GameObject* camera) {
  // No track, an empty piece list and an empty first entry all give null; CreateCharacters then
  // falls back to the page root as the car's parent.
  auto* track = camera ? camera->GetComponent<TerrainController>() : nullptr;
  if (!track || track->listShowTerrain.empty() || !track->listShowTerrain.front()) return nullptr;
  return track->listShowTerrain.front()->transform();
}

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Brings the page back to the menu state. The order matters towards the end: the shared run state
// and the camera's systems are reset first, then the characters are built on top of them, and
// CheckTapNow comes last because it may request the next run at once.
void PageMainGame::ResetGame() {
  // The advert of the next game over is fetched while the player is in the menu.
  if (ADSController::Instance) ADSController::Instance->RequestInterstitial(false);
  if (parSpeedFly)
    if (auto* lines = parSpeedFly->GetComponent<ParticleSystem>()) lines->Stop();
  // A recording never runs on into the menu unseen: the run it filmed is over.
  Recorder::Instance().StopRecord();
  SetRecordStatus(0);
  // Asked after StopRecord, so that a recording ended just above can count as the available video.
  SetActive(butShareVideo, Recorder::Instance().isAvailableVideo());

  SetActive(rateBox, false);
  SetActive(containUIMenu, true);
  SetActive(containUIPlay, false);
  if (textCoinPlay) textCoinPlay->text = "0";
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, gameObject());

  // Opens the menu to taps again; CheckTapNow at the end may close it once more.
  playRequested_ = false;
  FireMenuTrigger("TriReset");
  if (Animator* animator = PageAnimator()) animator->SetEnabled(true);

  ShowPage(containMainGame.get());
  if (GoalDialog* dialog = missionsController.get()) dialog->StartShowMessage(false);
  if (GoalDialog* dialog = challengeController.get()) dialog->StartShowMessage(false);
  if (textTotalSkis) textTotalSkis->text = std::to_string(Modules::totalSkis);
  if (textTotalKeys) textTotalKeys->text = std::to_string(Modules::totalKey);
  if (textTotalCoins) textTotalCoins->text = std::to_string(Modules::totalCoin);

  // Drops a start animation that was still under way. Left set, StepStartAnimation would go on
  // moving the new characters and switch the game to play from the menu.
  mesAniStart = false;
  Modules::ResetGame();

  CallOnCamera("ResetTerrain");
  CallOnCamera("CallStart");
  CallOnCamera("ResetValue");

  // Runs after the camera calls because it looks up the first shown track piece to park the police
  // car on.
  CreateCharacters();
  CheckTapNow();
}

// Replaces the hero, the police car and the chaser with fresh instances of their templates. The
// hero comes first, since the display board is hung on it. Heights are given relative to
// pointHeroTerrain, so moving the ground moves the whole staging with it.
void PageMainGame::CreateCharacters() {
  World& world = gameObject()->world();
  const float ground = Modules::pointHeroTerrain;
  if (parentCam) parentCam->transform()->SetPosition({0.0f, ground, 0.0f});
  const glm::vec3 menuPoint{0.0f, ground + 0.3f, 0.0f};

  if (Modules::mainCharacter) world.Destroy(Modules::mainCharacter.get());
  // Cleared before the lookup, so an unknown hero code leaves no character set instead of a
  // reference to the destroyed one.
  Modules::mainCharacter = nullptr;
  if (GameObject* tmpl = HeroCatalogue::FindHero(Modules::codeHeroUse)) {
    GameObject* hero = world.Instantiate(*tmpl, containMainGame ? containMainGame->transform() : nullptr);
    hero->SetActive(true);
    hero->transform()->SetPosition(menuPoint);
    Modules::mainCharacter = hero;
    // The result is used unchecked, so a hero template in the catalogue must carry a
    // HeroController.
    auto* controller = hero->GetComponent<HeroController>();
    controller->CallAniMenu(controller->aniActionMenu, 1.0f, true);
  }
  HeroController* hero = Hero();
  // mySkis is set to the catalogue's own board, which serves as a template; AttachDisplaySkis
  // makes the visible copy. If the code finds no board, mySkis keeps the value it had.
  if (hero)
    if (GameObject* board = HeroCatalogue::FindSkis(Modules::codeSkisUse)) hero->mySkis = board;

  // StartMainGame schedules this call 5 seconds ahead. A player back in the menu after 3 seconds
  // would otherwise see the new car vanish 2 seconds later.
  CancelInvoke("HideCarPolice");
  if (policeCar) {
    if (carPolice) world.Destroy(carPolice.get());
    // Parked on the track, so the run leaves it behind; without a track the page holds it.
    Transform* piece = FirstShownPiece(gameObject());
    if (!piece && containMainGame) piece = containMainGame->transform();
    GameObject* car = world.Instantiate(*policeCar, {pointPoliceCar.x, pointPoliceCar.y + ground, pointPoliceCar.z},
                                        policeCar->transform()->rotation(), piece);
    car->SetActive(true);
    carPolice = car;
  }

  if (hero && hero->mySkis) AttachDisplaySkis(hero->gameObject(), hero->mySkis.get());

  // The old chaser goes even when there is no template for a new one, and the reference is cleared
  // so the run code finds no chaser then.
  if (createEnemyLeft) world.Destroy(createEnemyLeft.get());
  createEnemyLeft = nullptr;
  if (enemyLeft) {
    GameObject* chaser = world.Instantiate(
        *enemyLeft, {pointStartEnemyLeft.x, pointStartEnemyLeft.y + ground, pointStartEnemyLeft.z},
        glm::quat(1, 0, 0, 0));
    if (containMainGame) chaser->transform()->SetParent(containMainGame->transform(), true);
    chaser->SetActive(true);
    createEnemyLeft = chaser;
    if (EnemyController* enemy = ChaserOf(createEnemyLeft)) enemy->CallAniMenu(enemy->aniIdleStart, 1.0f);
  }
}

// Starts a run without a tap when autoTapPlay was set beforehand. The flag is used up here, so one
// request gives one run and the following reset stays in the menu. Setting playRequested_ makes
// ClickPlayGame ignore taps while the menu animation plays.
void PageMainGame::CheckTapNow() {
  if (!Modules::autoTapPlay) return;
  Modules::autoTapPlay = false;
  playRequested_ = true;
  Modules::PlayAudioClipFree(Modules::audioPoStart, false);
  FireMenuTrigger("TriPlay");
  SetActive(rateBox, false);
}

// playAudio governs the tap sound alone; the start sound plays either way.
void PageMainGame::ClickPlayGame(bool playAudio) {
  // One tap starts one run: the menu stays until the start animation calls back.
  if (Modules::statusGame != StatusGame::menu || playRequested_ || !Hero()) return;
  // statusGame is still menu until StartMainGame runs, so this flag is what turns away a second
  // tap in between.
  playRequested_ = true;
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  Modules::PlayAudioClipFree(Modules::audioPoStart, false);
  FireMenuTrigger("TriPlay");
  SetActive(rateBox, false);
}

// Second stage of a start, after the menu animation: it places the characters, notes where they
// must go and sets mesAniStart. From there StepStartAnimation moves them frame by frame and opens
// play.
void PageMainGame::StartMainGame() {
  // A repeated call finds the status already changed and does nothing, so the animation cannot be
  // restarted halfway.
  if (Modules::statusGame != StatusGame::menu) return;
  playRequested_ = false;
  Modules::statusGame = StatusGame::start;
  Modules::PlayAudioClipFree(Modules::audioSurprise, false);
  HeroController* hero = Hero();
  if (!hero) return;
  GameObject* heroObject = hero->gameObject();
  RemoveDisplaySkis(heroObject);
  // Must be read before the hero is moved to pointShowHero below. Read afterwards, start and
  // target would be nearly the same point and the hero would not run in.
  pointHeroTarget = heroObject->transform()->position();
  if (hero->pointShowHero) {
    const glm::vec3 show = hero->pointShowHero->transform()->position();
    heroObject->transform()->SetPosition({show.x, Modules::pointHeroTerrain, show.z});
  }
  // These objects belong to the menu pose and are hidden before the start animation begins.
  for (const Ref<GameObject>& prop : hero->listObjectHide) SetActive(prop, false);
  // The value returned by CallAniMenu sets how long the start animation lasts; StepStartAnimation
  // compares it with the summed frame times.
  timeAniStart = hero->CallAniMenu(hero->aniOhNoMenu, 1.0f, false);
  runTimeAniStart = 0.0f;
  mesAniStart = true;
  if (EnemyController* enemy = ChaserOf(createEnemyLeft)) {
    enemy->CallAniMenu(enemy->aniRun, 1.0f);
    // The chaser keeps its present height; its controller supplies only the sideways and forward
    // position.
    pointEnemyLeftTarget = {enemy->pointX, enemy->transform()->position().y, enemy->pointZNear};
  }
  // CreateCharacters cancels this if the menu returns sooner.
  Invoke("HideCarPolice", 5.0f, [this] { HideCarPolice(); });
}

void PageMainGame::StepStartAnimation(float dt) {
  if (!mesAniStart) return;
  HeroController* hero = Hero();
  if (runTimeAniStart < timeAniStart) {
    if (hero)
      hero->transform()->SetPosition(MoveTowards(hero->transform()->position(), pointHeroTarget, kStartMoveSpeed * dt));
    if (createEnemyLeft)
      createEnemyLeft->transform()->SetPosition(
          MoveTowards(createEnemyLeft->transform()->position(), pointEnemyLeftTarget, kStartMoveSpeed * dt));
    runTimeAniStart += dt;
    return;
  }
  // Cleared first, so the hand-over to play below happens once per run.
  mesAniStart = false;
  // Closes whatever distance the timed movement left, so the run begins exactly on the target.
  if (hero) hero->transform()->SetPosition(pointHeroTarget);
  Modules::statusGame = StatusGame::play;
  SetActive(containUIPlay, true);
  // In an online race the pause button cannot be pressed.
  if (buttonPause) buttonPause->interactable = !Modules::startViewOnline;
  CreateButtonItemBuys();
  SetupCharacterPlay();
  Invoke("CheckAvatarEnemy", 1.0f, [this] { CheckAvatarEnemy(); });
  // Both panels start hidden; ShowMissionsChallenge brings back the ones that have data, and only
  // when no guide is due.
  SetActive(panelMissions, false);
  SetActive(panelChallenge, false);
  // Three cases: a run alone with the guide due shows the guide, a race with the guide due just
  // switches it off, and any other run shows the missions and challenge panels.
  if (Modules::gameGuide == "YES" && !Modules::startViewOnline) {
    Modules::SetAllowHoverbike(false);
    SetActive(panelGameGuide, true);
    if (panelGameGuide)
      if (GameObject* guide = Modules::GetChildGameObject(panelGameGuide.get(), "TextGuide"))
        if (auto* t = guide->GetComponent<Text>()) t->text = AllLanguages::Get(AllLanguages::playSwipeLeft, Modules::indexLanguage);
    Modules::distanceEnemy = 2;
  } else if (Modules::gameGuide == "YES") {
    Modules::gameGuide = "NO";
  } else {
    ShowMissionsChallenge();
  }
}

// Menu mode is ended before ReStart puts the hero into its run state. The chaser from the menu
// staging carries on into the run; no new one is made.
void PageMainGame::SetupCharacterPlay() {
  if (HeroController* hero = Hero()) {
    hero->SetupShowMenu(false);
    hero->ReStart();
  }
  if (EnemyController* enemy = ChaserOf(createEnemyLeft)) enemy->ReStart(false);
}

// The two panels are independent, and each has its values refreshed before it appears. The
// challenge panel is hidden again after 2 seconds, while the missions panel gets no timer here.
void PageMainGame::ShowMissionsChallenge() {
  if (!Modules::dataMissionsUse.empty()) {
    Modules::UpdateValueMissions();
    SetActive(panelMissions, true);
  }
  if (!Modules::dataChallengeUse.empty()) {
    Modules::UpdateValueChallenge();
    SetActive(panelChallenge, true);
    Invoke("AudoHideChallenge", 2.0f, [this] { AudoHideChallenge(); });
  }
}

// Only hides the car; the instance stays until CreateCharacters replaces it.
void PageMainGame::HideCarPolice() { SetActive(carPolice, false); }

void PageMainGame::AudoHideChallenge() { SetActive(panelChallenge, false); }

// ---------------------------------------------------------------- in-run item buttons

void PageMainGame::CreateButtonItemBuys() {
  // The score booster sits 120 above the head start when both are owned and takes the lower place
  // when it is alone. With 2 head starts and 1 booster the buttons are at heights 0 and 120; with
  // no head starts the booster is at 0.
  const bool headStarts = Modules::totalHeadStart >= 1;
  if (headStarts) CallButtonItemBuy(0.0f, 0.0f, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
  if (Modules::totalScoreBooster >= 1)
    CallButtonItemBuy(0.0f, headStarts ? 120.0f : 0.0f, Modules::iconScoreBooster, Modules::totalScoreBooster,
                      "scoreBooster");
  Modules::SetAllowHoverbike(false);
}

// Rebuilds from the current totals, so counts are renewed, a used-up item loses its button and the
// booster drops to the free place.
void PageMainGame::ReCreateButtonItemBuys() {
  if (containButtonBuy)
    for (Transform* child : containButtonBuy->transform()->children()) containButtonBuy->world().Destroy(child->gameObject());
  CreateButtonItemBuys();
}

// Copies the button template into containButtonBuy and fills it in. Despite its name, totalTime is
// the number owned, shown in the "Number" label. Without the template or the container no button
// is made.
void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const SpriteName& iconButton, int totalTime,
                                     const std::string& codeItem) {
  if (!panelShowBuyItems || !containButtonBuy) return;
  GameObject* button = gameObject()->world().Instantiate(*panelShowBuyItems, containButtonBuy->transform());
  button->transform()->SetLocalPosition({pointX, pointY, 0.0f});
  button->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (auto* rect = button->GetComponent<RectTransform>()) rect->anchoredPosition = {pointX, pointY};
  // Named by its item, so a script or a player's helper can find the one it means.
  button->SetName(codeItem == ButtonItemBuy::kHeadStart ? "ButtonHeadStart" : "ButtonScoreBooster");
  // Set before the button is activated, so it is already tied to its item when it appears.
  if (auto* item = button->GetComponent<ButtonItemBuy>()) item->codeItem = codeItem;
  button->SetActive(true);
  if (GameObject* icon = Modules::GetChildGameObject(button, "Icon"))
    if (auto* image = icon->GetComponent<Image>()) image->sprite = iconButton;
  if (GameObject* number = Modules::GetChildGameObject(button, "Number"))
    if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(totalTime);
  if (auto* animator = button->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

// ---------------------------------------------------------------- target panel

void PageMainGame::CheckAvatarEnemy() {
  // A race shows its opponent's panel at once; the ladder of scores is for runs alone.
  if (!Modules::fbHighScore.empty() || Modules::startViewOnline) {
    Runtime = 0;
    UpdateAvatarEnemy();
    return;
  }
  // Looks once a second for the score list. With maxTime 5, the first five empty checks only count
  // up and the sixth shows the panel anyway. As the first check comes 1 second into play, the wait
  // is about 6 seconds of Invoke time. Runtime goes back to 0 on both exits, ready for the next
  // run.
  if (++Runtime > maxTime) {
    Runtime = 0;
    UpdateAvatarEnemy();
    return;
  }
  Invoke("CheckAvatarEnemy", 1.0f, [this] { CheckAvatarEnemy(); });
}

// Chooses the score to beat and labels it. The last usable entry of the list comes first, then the
// player's own picture and name, then a neutral icon with the high-score label.
void PageMainGame::UpdateAvatarEnemy() {
  if (Modules::startViewOnline) {
    SetActive(panelViewEnemy, true);
  } else {
    SetActive(panelHighScoreNow, true);
  }
  // The player's own total is the default target; only a list entry replaces it further down.
  Modules::totalScoreNow = Modules::totalScore;
  GameObject* panel = panelHighScoreNow.get();
  Image* avatar = nullptr;
  Text* name = nullptr;
  if (panel) {
    if (GameObject* a = Modules::GetChildGameObject(panel, "Avatar")) avatar = a->GetComponent<Image>();
    if (GameObject* t = Modules::GetChildGameObject(panel, "TextHighScore")) name = t->GetComponent<Text>();
  }
  // The three lists run in parallel; a short one must not be read past its end.
  const size_t entries = std::min({Modules::fbHighScore.size(), Modules::fbNameEnemy.size(), Modules::fbAvatarEnemy.size()});
  if (entries > 0) {
    // With list lengths 3, 3 and 2, entries is 2 and the entry used is index 1, the last one
    // present in all three lists.
    const size_t k = entries - 1;
    // The picture arrives later through a coroutine, so the name and target score are already
    // shown while the earlier avatar remains.
    LoadImage(Modules::fbAvatarEnemy[k]);
    if (name) name->text = Upper(Modules::fbNameEnemy[k]);
    Modules::totalScoreNow = Modules::fbHighScore[k];
  } else if (!Modules::fbMyAvatar.empty()) {
    if (avatar) avatar->sprite = Modules::fbMyAvatar;
    if (name) name->text = Upper(Modules::fbName);
  } else {
    if (avatar) avatar->sprite = Modules::iconAvatarNull;
    if (name) name->text = AllLanguages::Get(AllLanguages::playHighScore, Modules::indexLanguage);
  }
  // The points still missing, as the overtake check keeps them from the next frame on.
  if (Text* missing = Modules::textHighScore.get())
    missing->text = std::to_string(static_cast<long long>(std::nearbyint(Modules::totalScoreNow - Modules::scorePlayer)));
}

void PageMainGame::LoadImage(const std::string& url) {
  // The text "Null" counts as no picture, just like an empty address.
  if (url.empty() || url == "Null") return;
  HttpClient* client = HttpClient::Of(Engine::Current());
  if (!client) return;  // offline: the avatar stays as it was, as after a failed download
  // Stops waiting for the older picture, which could otherwise arrive late and cover the newer
  // one. An id of 0 means no download is being awaited.
  if (avatarRoutine_ != 0) StopCoroutine(avatarRoutine_);
  // Stored before the coroutine starts, because ShowDownloadedAvatar takes its request from this
  // field.
  avatarRequest_ = client->GetImage(url);
  avatarRoutine_ = StartCoroutine(ShowDownloadedAvatar());
}

Coroutine PageMainGame::ShowDownloadedAvatar() {
  // This copy keeps the request alive for as long as the coroutine lives, even when the field is
  // replaced or reset; the raw pointer used by the wait depends on it.
  const std::shared_ptr<HttpRequest> request = avatarRequest_;
  const HttpRequest* pending = request.get();
  auto finished = WaitUntil([pending] { return pending->isDone(); });  // named: see GoalDialog
  co_await finished;
  // Both fields are cleared before the result is examined, so a failed download also leaves the
  // page ready for the next one.
  avatarRoutine_ = 0;
  avatarRequest_.reset();
  if (!request->succeeded()) co_return;
  // The panel and its avatar are looked up only now, after the wait, instead of holding pointers
  // across it.
  const std::string sprite = AvatarPicture::Register(request->url(), request->picture());
  if (GameObject* panel = panelHighScoreNow.get())
    if (GameObject* a = Modules::GetChildGameObject(panel, "Avatar"))
      if (auto* avatar = a->GetComponent<Image>()) avatar->sprite = sprite;
}

// ---------------------------------------------------------------- display hoverboard

void PageMainGame::AttachDisplaySkis(GameObject* hero, GameObject* skis) {
  if (!hero || !skis) return;
  // A board fitted to this body stands under its feet; an unfitted one at the model's root.
  if (const auto* controller = hero->GetComponent<HeroController>();
      controller && Modules::SetModelUseItem(hero, controller->codeBody, skis, "Skis", true))
    return;
  // Reached when the hero has no controller or SetModelUseItem reports failure.
  GameObject* board = gameObject()->world().Instantiate(*skis, hero->transform());
  board->SetName("Skis");
  // For an upright, unscaled hero at the menu height of ground + 0.3, this puts the board at
  // ground + 0.15.
  board->transform()->SetLocalPosition({0.0f, -0.15f, 0.0f});
  board->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  board->SetActive(true);
}

// Finds the board by the name it was given when attached; a hero without one is left as it is.
void PageMainGame::RemoveDisplaySkis(GameObject* hero) {
  if (GameObject* board = Modules::GetChildGameObject(hero, "Skis")) board->world().Destroy(board);
}

}  // namespace zv
