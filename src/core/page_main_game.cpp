// Creation, the menu and its buttons, pages and dialogs, labels and the wallet counters.
#include "core/page_main_game.h"

#include "core/button_item_buy.h"
#include "core/pause_dialogs.h"
#include "core/recorder.h"
#include "services/desktop_phone_bridge.h"
#include "services/phone_bridge.h"

#include <nlohmann/json.hpp>

#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "localisation/localised_label.h"
#include "missions/goal_dialog.h"
#include "online/message_player_name.h"
#include "online/page_achievement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {

// The autopilot and the hero's contacts look the page up every frame.
void PageMainGame::OnAttached() { gameObject()->world().Enlist(this); }
void PageMainGame::OnDetached() { gameObject()->world().Delist(this); }

void PageMainGame::Awake() {
  // The authored distances are saved before the sensitivity is applied, because
  // UpdateValueSensitivity writes origin plus offset into the min values. A setting of 30 adds 4
  // and a setting of 50 adds 0, and repeated calls do not pile up. That function finds the page
  // through the main camera's object, so the page has to sit there.
  originSwipeDistX = minSwipeDistX;
  originSwipeDistY = minSwipeDistY;
  Modules::UpdateValueSensitivity();

  // The shared game state gets its scene references here. Modules::ResetGame, SetPanelShowItem and
  // others work through these copies and not through the page, so a reference added to the page
  // for their use needs its line here as well. Unset ones stay null, and the users shown for them
  // test for that.
  Modules::containMainGame = containMainGame;
  Modules::containHeroConstruct = containHeroConstruct;
  Modules::containAchievement = containAchievement;
  Modules::containShopItem = containShopItem;
  Modules::containHighScore = containHighScore;
  Modules::containOpenBox = containOpenBox;
  Modules::textCoinPlay = textCoinPlay;
  Modules::textScorePlay = textScorePlay;
  Modules::textXPointPlay = textXPointPlay;
  Modules::textHighScore = textHighScore;
  Modules::panelGameGuide = panelGameGuide;
  Modules::panelMissions = panelMissions;
  Modules::panelChallenge = panelChallenge;
  Modules::panelBonus = panelBonus;
  Modules::panelCrackGlass = panelCrackGlass;
  Modules::panelFakeCity = panelFakeCity;
  Modules::panelHighScoreNow = panelHighScoreNow;
  Modules::panelViewEnemy = panelViewEnemy;
  Modules::panelEffectAddPoint = panelEffectAddPoint;
  Modules::panelBGEffectBonus = panelBGEffectBonus;
  Modules::panelTextEffectBonus = panelTextEffectBonus;
  Modules::panelTextEffectWinLose = panelTextEffectWinLose;
  Modules::containMesItems = containMesItems;
  Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
  Modules::panelShowEatItemsRight = panelShowEatItemsRight;
  Modules::containButtonBuy = containButtonBuy;
  Modules::containEffectAddPoint = containEffectAddPoint;
  Modules::parentResultOnline = parentResultOnline;
  Modules::mesSaveMeBox = mesSaveMeBox;
  Modules::mesNotEnoughKey = mesNotEnoughKey;
  Modules::bonusFirstBox = bonusFirstBox;
  Modules::resultOnlineBox = resultOnlineBox;
  Modules::itemShoeLeft = itemShoeLeft;
  Modules::itemShoeRight = itemShoeRight;
  Modules::itemMagnet = itemMagnet;
  Modules::itemRocket = itemRocket;
  Modules::itemCable = itemCable;
  Modules::parSpeedFly = parSpeedFly;
  Modules::parReborn = parReborn;
  Modules::parSkisCollider = parSkisCollider;

  // Runs after the references are handed over, and gives the labels their text and font before
  // Start.
  ChangeAllLanguage();
}

void PageMainGame::Start() {
  // The wallet check runs on a two-second beat for the life of the page; EffectAddSkisKeys itself
  // decides whether there is anything to show.
  InvokeRepeating("EffectAddSkisKeys", 2.0f, 2.0f, [this] { EffectAddSkisKeys(); });
  ResetGame();
}

void PageMainGame::Update() {
  Engine& engine = Engine::Current();
  // While time is frozen neither the back key nor the start animation is handled here. A swipe
  // begun before the freeze is dropped, so it cannot carry on when time runs again.
  if (engine.time().timeScale() == 0.0f) {
    DropHeldSwipe();
    return;
  }
  const Input* input = Input::Of(engine);
  if (input && input->GetKeyDown(Key::Escape)) AnswerBackKey();
  StepStartAnimation(engine.time().deltaTime());
}

// The dialog on top closes as its close button would; over no dialog the shop, hero and
// leaderboard pages go home; the menu and a run answer as below. The settings, the language
// list, the pause, the head-start offer and the new-best page watch the key themselves.
void PageMainGame::AnswerBackKey() {
  if (ExitPromptOpen()) return;  // it closes itself on the key
  // Invoking the button's own onClick keeps the back key and a click on the same path, with
  // whatever the dialog does on closing.
  if (Button* close = TopDialogClose()) {
    close->onClick.Invoke();
    return;
  }
  // A dialog can be open and still give no close button, because it handles the key itself or has
  // no such button. This test stops the key there, so the page underneath does not react to it.
  if (!CheckNoMessageShow()) return;
  for (const Ref<GameObject>* home : {&containShopItem, &containHeroConstruct, &containAchievement})
    if (*home && (*home)->activeSelf()) {
      ButtonBackToMenuClick();
      return;
    }
  // A page without a main container counts as showing the menu. With the container hidden, another
  // page is in front and the key is left to that page.
  const bool menuShown = !containMainGame || containMainGame->activeSelf();
  if (!menuShown) return;
  if (Modules::statusGame == StatusGame::play)
    ButtonPauseGameClick();
  else if (Modules::statusGame == StatusGame::menu)
    ButtonSettingClick2();
}

bool PageMainGame::ExitPromptOpen() const {
  // The prompt is no member of this page, so it is looked up by name each time; a prompt that was
  // never built counts as closed.
  const GameObject* prompt = gameObject()->world().Find(DesktopPhoneBridge::kDialogName);
  return prompt && prompt->activeInHierarchy();
}

// Returns null in four cases: a dialog that handles the key itself is open, the player-name
// message takes the key, no listed dialog is visible, or the top one lacks the expected button.
// The caller cannot tell them apart and falls back on CheckNoMessageShow.
Button* PageMainGame::TopDialogClose() const {
  const std::vector<const Ref<GameObject>*> keepTheirOwnKey = {&mesSetting, &listLanguageBox, &mesPauseGame,
                                                                &mesCountTime, &useHuoJianProp};
  for (const Ref<GameObject>* box : keepTheirOwnKey)
    if (*box && (*box)->activeSelf()) return nullptr;
  if (MessagePlayerName::TakesBackKey(gameObject()->world())) return nullptr;
  GameObject* top = nullptr;
  // Sibling order means something only under one parent. For dialogs with different parents the
  // one found first in this list stays the choice.
  for (const Ref<GameObject>* box :
       {&mesSaveMeBox, &mesNotEnoughKey, &getSkisBox, &getKeysBox, &missionsBox, &challengeBox, &rateBox,
        &shareFBBox, &inviteFBBox, &networkBox, &roomBox, &findOpponentsBox, &bonusFirstBox, &resultOnlineBox}) {
    GameObject* dialog = box->get();
    // A dialog that is switched on under a hidden parent is not on screen, so it must not take the
    // key.
    if (!dialog || !dialog->activeInHierarchy()) continue;
    // Opening a dialog makes it the last of its siblings: the latest one is on top.
    if (!top || (dialog->transform()->parent() == top->transform()->parent() &&
                 dialog->transform()->GetSiblingIndex() > top->transform()->GetSiblingIndex()))
      top = dialog;
  }
  if (!top) return nullptr;
  // The path Card/ButtonClose is a naming rule for the dialogs. One built differently stays open
  // on the back key, as CheckNoMessageShow still reports it.
  const Transform* card = top->transform()->Find("Card");
  const Transform* close = card ? card->Find("ButtonClose") : nullptr;
  return close ? close->gameObject()->GetComponent<Button>() : nullptr;
}

// StartMainGame is the one message answered here, and its argument is ignored. False tells the
// sender that the name was not handled by this component.
bool PageMainGame::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "StartMainGame") {
    StartMainGame();
    return true;
  }
  return false;
}

// The references are listed by hand, grouped by the type they point to. A new Ref member is not
// visited until it is added to the matching list or to the single calls at the end.
void PageMainGame::VisitRefs(RefVisitor& v) {
  for (Ref<GameObject>* r :
       {&containMainGame, &containHeroConstruct, &containAchievement, &containShopItem, &containHighScore,
        &containOpenBox, &containUIMenu, &containUIPlay, &parentSkis, &parentKey, &panelShowBuyItems,
        &panelShowEatItemsLeft, &panelShowEatItemsRight,
        &panelGameGuide, &panelMissions, &panelChallenge, &panelBonus, &panelCrackGlass, &panelFakeCity,
        &panelHighScoreNow, &panelViewEnemy, &panelEffectAddPoint, &panelBGEffectBonus, &panelTextEffectBonus,
        &panelTextEffectWinLose, &containMesItems, &containButtonBuy, &containEffectAddPoint, &parentResultOnline,
        &mesSaveMeBox, &mesPauseGame, &mesCountTime, &mesNotEnoughKey, &mesSetting, &getSkisBox, &getKeysBox,
        &missionsBox, &challengeBox, &listLanguageBox, &rateBox, &shareFBBox, &inviteFBBox, &networkBox,
        &roomBox, &bonusFirstBox, &findOpponentsBox, &resultOnlineBox, &useHuoJianProp, &itemShoeLeft,
        &itemShoeRight, &itemMagnet, &itemRocket, &itemCable, &parSpeedFly, &parReborn, &parSkisCollider,
        &parentCam, &enemyLeft, &policeCar, &createEnemyLeft, &carPolice, &imgRecordIcon, &butShareVideo})
    v(*r);
  for (Ref<Text>* r :
       {&textTotalSkis, &textTotalKeys, &textTotalCoins, &textSkis, &textKey, &textCoinPlay, &textScorePlay, &textXPointPlay,
        &textHighScore, &textTapToPlay, &textButMission, &textButChallenge, &textButTopRun, &textButHero,
        &textButShop, &textButOnline, &textButApply, &textButCancel, &textButUpVideo, &textFindOpponents,
        &textTitleBonusFirst, &textContentBonusFirst, &textButtonBonusFirst, &textNoteGetFree, &textNeedKeys,
        &textTotalKeySave})
    v(*r);
  v(buttonPause);
  v(missionsController);
  v(challengeController);
}

// Null when there is no main character or when it carries no HeroController, so callers have to
// check.
HeroController* PageMainGame::Hero() const {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

Animator* PageMainGame::PageAnimator() const { return gameObject()->GetComponent<Animator>(); }

void PageMainGame::FireMenuTrigger(const std::string& trigger) {
  // The page's own clips move the camera; the menu widgets leave and return on theirs. A
  // trigger waits until a transition takes it, so the opposite one still pending from
  // before must go, or it would undo this one at once.
  const std::string opposite = trigger == "TriPlay" ? "TriReset" : "TriPlay";
  // Both animators get the same pair of calls, reset first and then set, so the camera and the
  // menu widgets move in the same direction. A missing animator is skipped without holding up the
  // other one.
  auto fire = [&](Animator* animator) {
    if (!animator) return;
    animator->ResetTrigger(opposite);
    animator->SetTrigger(trigger);
  };
  fire(PageAnimator());
  if (containUIMenu) fire(containUIMenu->GetComponent<Animator>());
}

// ---------------------------------------------------------------- pages and dialogs

std::vector<GameObject*> PageMainGame::PageRoots() const {
  // The order is shared with the names array in RegisterPageMainGameDump, which pairs the two by
  // index. A page added or moved here needs the same change there.
  return {containMainGame.get(),  containHeroConstruct.get(), containAchievement.get(),
          containShopItem.get(),  containHighScore.get(),     containOpenBox.get()};
}

void PageMainGame::ShowPage(GameObject* page) {
  // The other pages go off before the wanted one comes on. A null page therefore hides all of
  // them, and a page that is already showing is not switched off and on again.
  for (GameObject* root : PageRoots())
    if (root && root != page) root->SetActive(false);
  if (page) page->SetActive(true);
}

void PageMainGame::OpenDialog(GameObject* dialog) {
  // Callers pass references that a scene may leave empty, so null is accepted. The click sound is
  // left to the callers.
  if (!dialog) return;
  // The dialog opened last is the one on top, whichever was built first.
  dialog->transform()->SetAsLastSibling();
  dialog->SetActive(true);
  if (auto* animator = dialog->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

void PageMainGame::CloseDialog(GameObject* dialog) {
  // A dialog that is already closed returns before the sound, so a second close is silent. With a
  // running animator the dialog stays active when this returns, and CheckNoMessageShow counts it
  // as open until it is switched off.
  if (!dialog || !dialog->activeSelf()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The closing clip ends with DeactiveBox; without one the dialog goes at once.
  auto* animator = dialog->GetComponent<Animator>();
  if (animator && animator->isActiveAndEnabled())
    animator->SetTrigger("TriClose");
  else
    dialog->SetActive(false);
}

// Uses activeSelf, so a dialog counts as open even while its parent is hidden. The prop dialog
// useHuoJianProp is not in the list; ButtonUsePropClick freezes time when opening it, and Update
// then returns before it looks at the back key.
bool PageMainGame::CheckNoMessageShow() const {
  for (const Ref<GameObject>* box :
       {&mesSetting, &mesPauseGame, &mesSaveMeBox, &mesNotEnoughKey, &getSkisBox, &getKeysBox, &missionsBox,
        &challengeBox, &listLanguageBox, &mesCountTime, &rateBox, &shareFBBox, &inviteFBBox, &networkBox, &roomBox,
        &findOpponentsBox, &bonusFirstBox, &resultOnlineBox})
    if (*box && (*box)->activeSelf()) return false;
  return true;
}

// Unlike CheckNoMessageShow this asks for activeInHierarchy and includes useHuoJianProp, so it
// lists what is really on screen. The two can disagree for a dialog under a hidden parent.
std::vector<std::string> PageMainGame::OpenDialogNames() const {
  std::vector<std::string> out;
  for (const Ref<GameObject>* box :
       {&mesSetting, &mesPauseGame, &mesSaveMeBox, &mesNotEnoughKey, &getSkisBox, &getKeysBox, &missionsBox,
        &challengeBox, &listLanguageBox, &mesCountTime, &rateBox, &shareFBBox, &inviteFBBox, &networkBox, &roomBox,
        &findOpponentsBox, &bonusFirstBox, &resultOnlineBox, &useHuoJianProp})
    if (*box && (*box)->activeInHierarchy()) out.push_back((*box)->name());
  return out;
}

// ---------------------------------------------------------------- menu buttons

void PageMainGame::ButtonRankingClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowPage(containAchievement.get());
  // The leaderboard page is started through its MainCamera child, while the hero and shop pages
  // take CallStart on their root object. If the child is missing, the page still shows but is not
  // started.
  if (GameObject* cam = containAchievement ? Modules::GetChildGameObject(containAchievement.get(), "MainCamera") : nullptr)
    cam->SendMessage("CallStart");
}

void PageMainGame::ButtonHeroClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowPage(containHeroConstruct.get());
  // The page is shown first and told to start second; the shop button keeps the same order.
  if (containHeroConstruct) containHeroConstruct->SendMessage("CallStart");
}

void PageMainGame::ButtonShopClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowPage(containShopItem.get());
  if (containShopItem) containShopItem->SendMessage("CallStart");
}

void PageMainGame::ButtonOnlineClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  OpenDialog(findOpponentsBox.get());
  if (findOpponentsBox) findOpponentsBox->SendMessage("CallStart");
}

void PageMainGame::ButtonSettingClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  OpenDialog(mesSetting.get());
  if (mesSetting) mesSetting->SendMessage("StartShowMessage");
}

void PageMainGame::ButtonSettingClick2() {
  // The host decides what the back key means in the menu: 1 opens the settings, 0 asks the host to
  // exit, and with another value only the log line is written.
  const int flag = PhoneBridge::Current().GetIsOpenExitGameUI("GetIsOpenExitGameUI");
  Log("---flag:" + std::to_string(flag));
  if (flag == 1) {
    ButtonSettingClick();
  } else if (flag == 0) {
    // The host's exit prompt; on the desktop the game's own "quit?" dialog.
    exitGameRequested = true;
    Trace::Event("exit-game", {});
    PhoneBridge::Current().ExitGame("ExitGame");
  }
}

void PageMainGame::ButtonSkisMenuClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  OpenDialog(getSkisBox.get());
  if (getSkisBox) getSkisBox->SendMessage("ShowMessageBox", "false");
}

void PageMainGame::ButtonKeyMenuClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  OpenDialog(getKeysBox.get());
  if (getKeysBox) getKeysBox->SendMessage("ShowMessageBox", "false");
}

void PageMainGame::ButtonMissionsClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The goal texts are worded again before the dialog opens, so it appears in the current language
  // and with the current record.
  if (GoalDialog* dialog = missionsController.get()) dialog->UpdateLanguage();
  OpenDialog(missionsBox.get());
}

void PageMainGame::ButtonChallengeClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (GoalDialog* dialog = challengeController.get()) dialog->UpdateLanguage();
  OpenDialog(challengeBox.get());
}

void PageMainGame::ButtonRateClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  OpenDialog(rateBox.get());
  if (rateBox) rateBox->SendMessage("StartShowMessage");
}

void PageMainGame::ButtonShareFacebook() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (Modules::CheckReceivedFB()) return;  // the share reward is already had
  OpenDialog(shareFBBox.get());
  if (shareFBBox) shareFBBox->SendMessage("StartShowMessage");
}

void PageMainGame::ButtonInviteFacebook() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // With no invite coins left to earn the click is heard but no dialog opens.
  if (Modules::coinMaxInvite < 1) return;
  OpenDialog(inviteFBBox.get());
  if (inviteFBBox) inviteFBBox->SendMessage("StartShowMessage");
}

// The record button starts, pauses and resumes; its icon shows whether a recording runs.
void PageMainGame::ButtonRecord() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Recorder& recorder = Recorder::Instance();
  // The status is 0 when stopped, 1 while recording and 2 while paused. It changes only when the
  // recorder reports success, so a refused start leaves the icon and the next click as they were.
  if (statusRecord == 1) {
    if (recorder.PauseRecord()) SetRecordStatus(2);
  } else if (statusRecord == 2 ? recorder.ResumeRecord() : recorder.StartRecord()) {
    SetRecordStatus(1);
  }
}

void PageMainGame::ButtonStopRecord() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // As with the other record calls, a stop that fails keeps the old status.
  if (Recorder::Instance().StopRecord()) SetRecordStatus(0);
}

void PageMainGame::ButtonUploadVideo() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Recorder& recorder = Recorder::Instance();
  // A recording that is still running or paused can be shared too, not just a finished video.
  // After this the status goes to 0 whatever the recorder did, and the share button stays up only
  // while a video is available.
  if (recorder.isAvailableVideo() || statusRecord != 0) recorder.ShareRecord();
  SetRecordStatus(0);
  if (butShareVideo) butShareVideo->SetActive(recorder.isAvailableVideo());
}

void PageMainGame::SetRecordStatus(int status) {
  statusRecord = status;
  // Paused and stopped look the same on the icon; only status 1 gets the start colour.
  if (imgRecordIcon)
    if (auto* icon = imgRecordIcon->GetComponent<Image>()) icon->color = status == 1 ? colorRecordStart : colorRecordStop;
}

void PageMainGame::ButtonPauseGameClick() {
  // No pause in a race: both players' tracks keep running.
  if (Modules::startViewOnline || Modules::statusGame != StatusGame::play) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  OpenDialog(mesPauseGame.get());
  // The dialog's own component takes over the pause when there is one. Without it, or without a
  // dialog, time is stopped directly, so the run is held in either case.
  if (auto* box = mesPauseGame ? mesPauseGame->GetComponent<MessagePauseGame>() : nullptr)
    box->ShowMessageBox();
  else
    Engine::Current().time().SetTimeScale(0.0f);
  PhoneBridge::Current().ShowADS("6");
}

// Only losing the focus matters; getting it back does not resume the run. The pause goes through
// ButtonPauseGameClick, which turns it down in the menu and in a race, so no further check of the
// state is needed here.
void PageMainGame::OnApplicationFocus(bool hasFocus) {
  // Already frozen (paused, counting down, a prop dialog): nothing more to stop.
  if (hasFocus || Engine::Current().time().timeScale() == 0.0f) return;
  ButtonPauseGameClick();
}

void PageMainGame::ButtonUsePropClick() {
  // Without the dialog nothing could resume the game, so a missing one returns before time is
  // frozen.
  if (Modules::startViewOnline || !useHuoJianProp) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  OpenDialog(useHuoJianProp.get());
  // Frozen like the pause; the dialog resumes through the countdown (mesCountTime).
  Engine::Current().time().SetTimeScale(0.0f);
}

void PageMainGame::ButtonBackToMenuClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Modules::autoTapPlay = false;
  // These boxes are switched off directly and not through CloseDialog, which could leave them
  // active for the length of a closing clip and would play the click a second time.
  for (GameObject* box : {mesPauseGame.get(), mesSetting.get(), useHuoJianProp.get()})
    if (box) box->SetActive(false);
  // The pause and the prop dialog leave the time scale at 0. It has to go back to 1 here, or
  // Update would keep returning early in the menu.
  Engine::Current().time().SetTimeScale(1.0f);
  ResetGame();
}

// ---------------------------------------------------------------- labels

void PageMainGame::ChangeAllLanguage() {
  // Can run again at any language change: each label gets its font and text from the tables
  // afresh, and references the scene leaves empty are skipped.
  const int lang = Modules::indexLanguage;
  const std::string& fontA = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  const std::string& fontB = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  // Labels built from the tables first; the page's own labels below keep their fonts.
  LocalisedLabel::RelabelAll(gameObject()->world());
  auto label = [&](const Ref<Text>& text, const AllLanguages::Texts& texts, const std::string& font) {
    if (!text) return;
    text->font = font;
    text->text = AllLanguages::Get(texts, lang);
  };
  label(textTapToPlay, AllLanguages::menuTapToPlay, fontA);
  label(textButMission, AllLanguages::menuMissions, fontA);
  label(textButChallenge, AllLanguages::menuChallenge, fontA);
  label(textButUpVideo, AllLanguages::menuUpVideo, fontA);
  label(textButTopRun, AllLanguages::menuTopRun, fontA);
  label(textButHero, AllLanguages::menuHero, fontA);
  label(textButShop, AllLanguages::menuShop, fontA);
  label(textButOnline, AllLanguages::menuOnline, fontA);
  label(textButApply, AllLanguages::menuApply, fontA);
  label(textButCancel, AllLanguages::menuCancel, fontA);
  label(textFindOpponents, AllLanguages::menuFindOpponents, fontA);
  // The first-crash gift reads like every other dialog: title and button in the first font.
  label(textTitleBonusFirst, AllLanguages::playBonusTitle, fontA);
  label(textContentBonusFirst, AllLanguages::playBonusContent, fontB);
  label(textButtonBonusFirst, AllLanguages::playBonusButton, fontA);
  label(textNoteGetFree, AllLanguages::menuGetFree, fontA);
  // Only the font is set, because the text holds a number this method does not know.
  // UpdateNeedKeys writes the whole sentence when the number is known.
  if (textNeedKeys) textNeedKeys->font = fontA;
  if (panelGameGuide)
    if (GameObject* guide = Modules::GetChildGameObject(panelGameGuide.get(), "TextGuide"))
      if (auto* t = guide->GetComponent<Text>()) {
        t->font = fontA;
        // Only the first guide step is worded here. At a later step the text already on screen
        // stays, and just its font changes.
        if (Modules::stepGuide == 0) t->text = AllLanguages::Get(AllLanguages::playSwipeLeft, lang);
      }
  // The goal dialogs word their labels by the record they show, the boards by their state.
  for (const Ref<GoalDialog>* dialog : {&missionsController, &challengeController})
    if (GoalDialog* d = dialog->get()) d->UpdateLanguage();
  if (containAchievement)
    if (auto* boards = containAchievement->GetComponentInChildren<PageAchievement>(true)) boards->ChangeAllLanguage();
}

void PageMainGame::UpdateKeys() {
  if (textTotalKeySave) textTotalKeySave->text = std::to_string(Modules::totalKey);
}

// The sentence is put together from the translated words, a space and the number, so the number
// comes last in each language.
void PageMainGame::UpdateNeedKeys(int total) {
  if (textNeedKeys)
    textNeedKeys->text = AllLanguages::Get(AllLanguages::playKeyNeed, Modules::indexLanguage) + " " + std::to_string(total);
}

// ---------------------------------------------------------------- wallet counters

void PageMainGame::EffectAddSkisKeys() {
  // Changes made during a run are not shown at once. The old values stay untouched until the menu
  // is back, so several gains appear as one sum: from 3 to 5 hoverboards shows a single "+2".
  if (Modules::statusGame != StatusGame::menu) return;
  if (Modules::totalSkis != oldValueSkis) {
    Modules::ShowPanelEffectAddPoint(Modules::totalSkis - oldValueSkis, glm::vec3(0.0f), parentSkis.get(), 0.3f);
    // The counter changes after 0.3 s, the same time the floating number is given to live, so the
    // new total takes over as the effect ends.
    Invoke("UpdateNewTotalSkis", 0.3f, [this] { UpdateNewTotalSkis(); });
    // Updated at once and not in the delayed call, so the next check does not show the same gain
    // twice.
    oldValueSkis = Modules::totalSkis;
  }
  if (Modules::totalKey != oldValueKeys) {
    Modules::ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, glm::vec3(0.0f), parentKey.get(), 0.3f);
    Invoke("UpdateNewTotalKey", 0.3f, [this] { UpdateNewTotalKey(); });
    oldValueKeys = Modules::totalKey;
  }
}

void PageMainGame::UpdateNewTotalSkis() {
  // Reads the total when the delay is over, not when it was started, so a change in between is
  // included.
  if (textSkis) textSkis->text = std::to_string(Modules::totalSkis);
}

void PageMainGame::UpdateNewTotalKey() {
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
}

// The camera's components sit on the page's own object, so the message is sent there.
void PageMainGame::CallOnCamera(const std::string& method) { gameObject()->SendMessage(method); }

// ---------------------------------------------------------------- dump

void RegisterPageMainGameDump() {
  // The page is looked up at each dump instead of being kept, so the dump does not hold on to a
  // page that is gone. It is found only when it sits on the main camera's object.
  auto page = []() -> PageMainGame* {
    Camera* main = Camera::Main();
    return main ? main->gameObject()->GetComponent<PageMainGame>() : nullptr;
  };
  StateDump::Register("pages", [page] {
    PageMainGame* p = page();
    // Null stands for no page at all, which differs from an object in which each page is false.
    if (!p) return nlohmann::json(nullptr);
    nlohmann::json out = nlohmann::json::object();
    const char* names[] = {"containMainGame", "containHeroConstruct", "containAchievement",
                           "containShopItem", "containHighScore",     "containOpenBox"};
    const std::vector<GameObject*> roots = p->PageRoots();
    nlohmann::json active = nullptr;
    for (size_t i = 0; i < roots.size(); ++i) {
      const bool shown = roots[i] && roots[i]->activeSelf();
      out[names[i]] = shown;
      // Should several pages be on, the first in PageRoots order is named; with none on, the value
      // stays null.
      if (shown && active.is_null()) active = names[i];
    }
    out["active"] = active;
    return out;
  });
  // The in-run wallet buttons: their item, the count they show and whether they are up.
  StateDump::Register("itemButtons", [] {
    nlohmann::json out = nlohmann::json::array();
    if (GameObject* contain = Modules::containButtonBuy.get())
      for (Transform* child : contain->transform()->children()) {
        const auto* item = child->gameObject()->GetComponent<ButtonItemBuy>();
        // Other children of the container are passed over, so the array can be shorter than the
        // child list.
        if (!item) continue;
        GameObject* number = Modules::GetChildGameObject(child->gameObject(), "Number");
        const Text* count = number ? number->GetComponent<Text>() : nullptr;
        // The count is the text on the button and not the wallet's value, so a button that was not
        // rebuilt shows up in the dump. Without a Number text it is empty.
        out.push_back({{"code", item->codeItem},
                       {"count", count ? count->text : ""},
                       {"shown", child->gameObject()->activeSelf()}});
      }
    return out;
  });
  StateDump::Register("dialogs", [page] {
    PageMainGame* p = page();
    if (!p) return nlohmann::json::array();
    std::vector<std::string> open = p->OpenDialogNames();
    // The exit prompt is not among the page's references, so OpenDialogNames cannot report it and
    // it is added here.
    if (p->ExitPromptOpen()) open.emplace_back(DesktopPhoneBridge::kDialogName);
    return nlohmann::json(open);
  });
}

}  // namespace zv
