#pragma once
// The main page on the main camera: the menu, the in-run heads-up display, the start of a run,
// the in-run item buttons, the target-score panel, the back key and the touch steering.
//
// Its member functions are spread by concern: page_main_game.cpp (creation, menu, pages,
// dialogs, labels, wallet counters), page_main_game_run.cpp (reset, staging, start animation,
// item buttons, target panel) and page_main_game_input.cpp (fingers and swipes).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/modules.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/game_object.h"

namespace zv {

class Animator;
class Button;
class Coroutine;
class GoalDialog;
class HttpRequest;
class HeroController;
class Text;

class PageMainGame : public Behaviour {
 public:
  // Page roots; exactly one is shown at a time.
  Ref<GameObject> containMainGame, containHeroConstruct, containAchievement, containShopItem, containHighScore,
      containOpenBox;
  // Menu widgets and in-run widgets.
  Ref<GameObject> containUIMenu, containUIPlay;

  // Menu wallet counters and the anchors of their increase effects.
  Ref<Text> textTotalSkis, textTotalKeys;
  Ref<GameObject> parentSkis, parentKey;
  Ref<Text> textSkis, textKey;
  Ref<Text> textTotalCoins;  // coins owned, refreshed with the menu
  int oldValueSkis = 0;
  int oldValueKeys = 0;

  // Heads-up display.
  Ref<Text> textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
  Ref<Button> buttonPause;

  // Panels.
  Ref<GameObject> panelShowBuyItems;  // template of an in-run item button
  Ref<GameObject> panelShowEatItemsLeft, panelShowEatItemsRight;  // item timer templates per column
  Ref<GameObject> panelGameGuide, panelMissions, panelChallenge, panelBonus, panelCrackGlass, panelFakeCity,
      panelHighScoreNow, panelViewEnemy, panelEffectAddPoint, panelBGEffectBonus, panelTextEffectBonus,
      panelTextEffectWinLose, containMesItems, containButtonBuy, containEffectAddPoint, parentResultOnline;
  // Dialogs.
  Ref<GameObject> mesSaveMeBox, mesPauseGame, mesCountTime, mesNotEnoughKey, mesSetting, getSkisBox, getKeysBox,
      missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox, inviteFBBox, networkBox, roomBox,
      bonusFirstBox, findOpponentsBox, resultOnlineBox, useHuoJianProp;
  // The missions and challenge dialogs' controllers (on an always-active holder, so their
  // fetch runs while the dialogs are closed).
  Ref<GoalDialog> missionsController, challengeController;
  // Item models and effects.
  Ref<GameObject> itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable, parSpeedFly, parReborn,
      parSkisCollider;

  // Menu staging.
  Ref<GameObject> parentCam;           // camera rig
  Ref<GameObject> enemyLeft;           // chaser template
  glm::vec3 pointStartEnemyLeft{2.2f, 0.0f, -6.0f};
  Ref<GameObject> policeCar;           // police car template
  glm::vec3 pointPoliceCar{-4.0f, 0.0f, -9.0f};
  Ref<GameObject> createEnemyLeft;     // the chaser instance
  Ref<GameObject> carPolice;           // the police car instance

  // Start animation.
  bool mesAniStart = false;
  float timeAniStart = 1.0f;
  float runTimeAniStart = 0.0f;
  glm::vec3 pointHeroTarget{0.0f};
  glm::vec3 pointEnemyLeftTarget{0.0f};

  // Target panel: checks for the comparison list before showing it anyway.
  int maxTime = 5;
  int Runtime = 0;

  // Touch input (see InputButtonDown).
  glm::vec2 startPos{0.0f};
  glm::vec2 oldTap{-1000.0f, -1000.0f};
  float minSwipeDistX = 50.0f;
  float minSwipeDistY = 50.0f;
  float originSwipeDistX = 50.0f;
  float originSwipeDistY = 50.0f;
  bool firstSwipe = false;
  std::string oldSwipe;

  // Gameplay recording buttons.
  Ref<GameObject> imgRecordIcon, butShareVideo;
  glm::vec4 colorRecordStop{1.0f, 0.3f, 0.3f, 1.0f};
  glm::vec4 colorRecordStart{1.0f};
  int statusRecord = 0;

  // Localised labels.
  Ref<Text> textTapToPlay, textButMission, textButChallenge, textButTopRun, textButHero, textButShop,
      textButOnline, textButApply, textButCancel, textButUpVideo, textFindOpponents, textTitleBonusFirst,
      textContentBonusFirst, textButtonBonusFirst, textNoteGetFree, textNeedKeys, textTotalKeySave;

  // --- lifecycle ---
  void OnAttached() override;
  void OnDetached() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  // --- run flow ---
  void ResetGame();
  void CheckTapNow();
  void ClickPlayGame(bool playAudio);
  void StartMainGame();
  void SetupCharacterPlay();
  void ShowMissionsChallenge();
  void CreateCharacters();
  void HideCarPolice();
  void AudoHideChallenge();
  void CreateButtonItemBuys();
  void ReCreateButtonItemBuys();
  void CallButtonItemBuy(float pointX, float pointY, const SpriteName& iconButton, int totalTime,
                         const std::string& codeItem);
  void CheckAvatarEnemy();
  void UpdateAvatarEnemy();
  void LoadImage(const std::string& url);

  // --- menu ---
  bool CheckNoMessageShow() const;
  // What the back key does now: closes the dialog on top, takes a page home, pauses a run or
  // runs the menu's exit check.
  void AnswerBackKey();
  // The host's exit prompt (the desktop's "quit?" dialog) is showing.
  bool ExitPromptOpen() const;
  void ChangeAllLanguage();
  void UpdateKeys();
  void UpdateNeedKeys(int total);
  void EffectAddSkisKeys();
  void UpdateNewTotalSkis();
  void UpdateNewTotalKey();

  void ButtonRankingClick();
  void ButtonHeroClick();
  void ButtonShopClick();
  void ButtonOnlineClick();
  void ButtonSettingClick();
  void ButtonSettingClick2();
  void ButtonSkisMenuClick();
  void ButtonKeyMenuClick();
  void ButtonMissionsClick();
  void ButtonChallengeClick();
  void ButtonRateClick();
  void ButtonShareFacebook();
  void ButtonInviteFacebook();
  void ButtonRecord();
  void ButtonStopRecord();
  void ButtonUploadVideo();
  // statusRecord and the record icon's colour together.
  void SetRecordStatus(int status);
  void ButtonPauseGameClick();
  // The window lost the focus or was minimised: a run in play pauses behind the pause
  // dialog and resumes only through it.
  void OnApplicationFocus(bool hasFocus);
  void ButtonUsePropClick();
  // Back to the menu from one of the pages or dialogs opened here.
  void ButtonBackToMenuClick();
  void CloseDialog(GameObject* dialog);

  // --- touch input ---
  void InputButtonDown(glm::vec2 position);
  void InputButtonStay(glm::vec2 position);
  void InputButtonUp();
  void ResetDoubleTap();

  // The six page roots in their fixed order, and the open dialogs by name (for the dump).
  std::vector<GameObject*> PageRoots() const;
  std::vector<std::string> OpenDialogNames() const;

  // Set when the bridge was asked for its exit prompt.
  bool exitGameRequested = false;

 private:
  // The close button of the dialog on top that the back key closes, or null.
  Button* TopDialogClose() const;
  // A tap to play is on its way to StartMainGame; further taps wait for the next menu.
  bool playRequested_ = false;
  // The opponent's picture on its way (one at a time; a newer one replaces it).
  std::shared_ptr<HttpRequest> avatarRequest_;
  uint64_t avatarRoutine_ = 0;
  Coroutine ShowDownloadedAvatar();

  HeroController* Hero() const;
  Animator* PageAnimator() const;
  void FireMenuTrigger(const std::string& trigger);
  void ShowPage(GameObject* page);
  void OpenDialog(GameObject* dialog);
  void StepStartAnimation(float dt);
  void DropHeldSwipe();

  // The board shown under the hero's feet in the menu, named "Skis" so it is found again.
  void AttachDisplaySkis(GameObject* hero, GameObject* skis);
  void RemoveDisplaySkis(GameObject* hero);
  // Systems of the main camera that later work adds (track, follow camera, fog) answer these
  // named calls; without them the step does nothing.
  void CallOnCamera(const std::string& method);
};

// Page root and open-dialog sections of the state dump ("pages", "dialogs").
void RegisterPageMainGameDump();

}  // namespace zv
