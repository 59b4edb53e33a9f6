#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue_records.h"
#include "core/deployment_settings.h"
#include "core/game_enums.h"
#include "core/status_game_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/device/date_time.h"
#include "platform/device/system_language.h"
#include "platform/scene/game_object.h"

namespace zv {

class Text;
class AudioSource;

// A sprite as the UI draws it (Image::sprite): its name in the texture library; empty for none.
using SpriteName = std::string;

// Every field of the shared game state, as X(type, name, default). The one list declares the
// fields, restores their defaults and writes the --dump section, so none of the three can miss
// a field that the others have.

// Wallet and progression (most are persisted by the save record).
#define ZV_MODULES_WALLET(X)                                            \
  X(int, totalCoin, 0)                                                  \
  X(int, totalKey, 10)                                                  \
  X(float, totalScore, 100.0f)                                          \
  X(int, totalSkis, 5)                                                  \
  X(int, totalHeadStart, 0)                                             \
  X(int, totalScoreBooster, 0)                                          \
  X(std::string, codeHeroUse, "001")                                    \
  X(std::string, codeSkisUse, "001")                                    \
  X(std::vector<std::string>, listHeroUnlock, std::vector<std::string>{"001"}) \
  X(std::vector<std::string>, listSkisUnlock, std::vector<std::string>{"001"}) \
  X(int, levelUpgradePower, 0)                                          \
  X(int, levelUpgradeMagnet, 0)                                         \
  X(int, levelUpgradeRocket, 0)                                         \
  X(int, levelUpgradeXPoint, 0)                                         \
  X(int, levelUpgradeCable, 0)                                          \
  X(int, levelUpgradeSkis, 0)                                           \
  X(std::string, gameGuide, "YES")                                      \
  X(int, bonusFirst, 0)                                                 \
  X(int, bonusWin, 0)                                                   \
  X(int, totalWin, 0)                                                   \
  X(int, versionCode, 2)

// Tuning constants; the authored scene may override them.
#define ZV_MODULES_TUNING(X)                          \
  X(int, maxLevelItem, 10)                            \
  X(float, timeAddPerLevel, 3.0f)                     \
  X(glm::vec2, timeUseSkis, glm::vec2(10, 12))        \
  X(glm::vec2, timeUsePower, glm::vec2(5, 10))        \
  X(glm::vec2, timeUseMagnet, glm::vec2(5, 10))       \
  X(glm::vec2, timeUseRocket, glm::vec2(5, 10))       \
  X(glm::vec2, timeUseXPoint, glm::vec2(5, 10))       \
  X(glm::vec2, timeUseCable, glm::vec2(5, 10))        \
  X(int, maxHoverboard, 9999)                         \
  X(int, maxHeadstart, 10)                            \
  X(int, maxScorebooster, 7)                          \
  X(float, maxSpeedGame, 1.5f)                        \
  X(float, moreSpeedAni, 0.0f)                        \
  X(float, maxSpeedAni, 1.75f)                        \
  X(float, speedSlowCollider, 0.0f)                   \
  X(float, speedAddUseRocket, 2.0f)                   \
  X(int, timeFarEnemy, 5)                             \
  X(float, rangeReborn, 100.0f)                       \
  X(float, rangeRunObj, 100.0f)                       \
  X(float, rangeShowCoin, 50.0f)                      \
  X(float, rangeTakeOff, 30.0f)                       \
  X(float, rangeHireBack, 10.0f)                      \
  X(float, timeShowChest, 1.5f)                       \
  X(glm::vec2, KTCScenes, glm::vec2(480, 800))        \
  X(float, maxPitchCoin, 0.95f)                       \
  X(float, minPitchCoin, 0.75f)                       \
  X(float, numChangePith, 0.04f)                      \
  X(glm::vec2, numberSkisBonus, glm::vec2(1, 3))      \
  X(glm::vec2, numberKeyBonus, glm::vec2(1, 2))       \
  X(int, timeShowInterstitial, 2)                     \
  X(float, requestTime, 0.1f)                         \
  X(float, maxTime, 10.0f)                            \
  X(std::string, codeSkisReward, "002")               \
  X(std::string, codeHeroReward, "002")               \
  X(int, coinBonusInvite, 300)

// State of the run in progress (see ResetRunState for what a new run sets).
#define ZV_MODULES_RUN(X)                                  \
  X(StatusGameState, statusGame, StatusGame::menu)              \
  X(float, speedGame, 0.78f)                               \
  X(float, speedAddMoreUse, 1.0f)                          \
  X(int, coinPlayer, 0)                                    \
  X(float, scorePlayer, 0.0f)                              \
  X(int, xPointPlayer, 1)                                  \
  X(int, numberXpoint, 1)                                  \
  X(int, timeSaveMe, 0)                                    \
  X(int, totalMysteryBox, 0)                               \
  X(bool, useSkis, false)                                  \
  X(bool, usePower, false)                                 \
  X(bool, useMagnet, false)                                \
  X(bool, useRocket, false)                                \
  X(bool, useJumper, false)                                \
  X(bool, useXPoint, false)                                \
  X(bool, useCable, false)                                 \
  X(bool, useBonus, false)                                 \
  X(bool, allowUseHoverbike, true)                         \
  X(bool, startBonusRoad, false)                           \
  X(int, distanceEnemy, 1)                                 \
  X(bool, showScorePlay, false)                            \
  X(bool, runGameOverEffect, false)                        \
  X(bool, getPointFirst, false)                            \
  X(bool, runAffterDownBonus, false)                       \
  X(bool, startViewOnline, false)                          \
  X(float, pitchCoin, 0.95f)                               \
  X(float, oldTime, 0.0f)                                  \
  X(float, oldTimePlayCoin, 0.0f)                          \
  X(int, stepGuide, 0)                                     \
  X(bool, autoTapPlay, false)                              \
  X(std::string, nextPageOpenBox, "ShowAchievement")       \
  X(float, totalScoreNow, 0.0f)                            \
  X(int, oldTypeMessage, 2)                                \
  X(int, runTimeShowInterstitial, 0)                       \
  X(std::string, itemBonusViewAds, "Skis")

// Settings (persisted; edited by the settings dialog).
#define ZV_MODULES_SETTINGS(X)     \
  X(int, indexLanguage, 0)         \
  X(int, volumeBackground, 1)      \
  X(int, volumeAction, 1)          \
  X(int, reducedEffect, 0)         \
  X(int, skyEffect, 0)             \
  X(int, valueSensitivity, 60)     \
  X(int, countryEnemy, 1)          \
  X(int, curvedWorld, 1)           \
  X(int, clickRate, 0)             \
  X(int, totalUseGame, 0)          \
  X(int, autoCheckLang, 1)

// Where the track resumes at the next start.
#define ZV_MODULES_TRACK(X)            \
  X(int, indexTypeTerrain, 0)          \
  X(int, indexRunTerrain, 0)           \
  X(float, pointRunTerrain, 0.0f)      \
  X(float, pointHeroTerrain, 0.0f)     \
  X(std::string, listCodeTerrain, {})

// Missions and challenges.
#define ZV_MODULES_MISSIONS(X)                              \
  X(std::vector<ListMissionsClass>, listMissions, {})       \
  X(std::vector<ListChallengeClass>, listChallenge, {})     \
  X(bool, newMissions, false)                               \
  X(bool, newChallenge, false)                              \
  X(std::string, dataMissionsUse, {})                       \
  X(std::string, dataChallengeUse, {})                      \
  X(std::string, dataMissionsNew, {})                       \
  X(std::string, dataChallengeNew, {})                      \
  X(std::string, dataMissionsOld, {})                       \
  X(std::string, dataChallengeOld, {})                      \
  X(int, indexItemMissions, 0)                              \
  X(int, totalItemMissions, 0)                              \
  X(int, runItemMissions, 0)                                \
  X(int, indexBonusMissions, 0)                             \
  X(int, totalBonusMissions, 0)                             \
  X(int, indexBonusChallenge, 0)                            \
  X(int, totalBonusChallenge, 0)                            \
  X(std::vector<std::string>, listTextRequire, {})          \
  X(std::vector<std::string>, listTextColect, {})           \
  X(bool, autoGetMissions, true)                            \
  X(bool, autoGetChallenge, true)

// Player identity and the online race.
#define ZV_MODULES_ONLINE(X)                          \
  X(std::string, fbName, "Null")                      \
  X(std::string, fbLinkAvatar, "Null")                \
  X(SpriteName, fbMyAvatar, {})                   \
  X(SpriteName, fbEnemyAvatar, {})                \
  X(std::vector<std::string>, fbAvatarEnemy, {})      \
  X(std::vector<std::string>, fbNameEnemy, {})        \
  X(std::vector<float>, fbHighScore, {})              \
  X(std::string, bonusFacebook, "No")                 \
  X(int, coinMaxInvite, 5000)                         \
  X(std::string, namePlayOnline, {})                  \
  X(std::string, nameRoomOnline, {})                  \
  X(std::vector<std::string>, listNamePlayer, {})     \
  X(Ref<GameObject>, networkManager, nullptr)         \
  X(int, winNow, 0)                                   \
  X(int, loseNow, 0)                                  \
  X(int, failNow, 0)

// Server and link addresses; ApplyDeploymentSettings points them at the configured hosts.
#define ZV_MODULES_LINKS(X)                                                                                     \
  X(std::string, linkPost, std::string(DeploymentSettings::kDefaultScoreServer) + "/PostScoreZV.php")              \
  X(std::string, linkGet, std::string(DeploymentSettings::kDefaultScoreServer) + "/GetScoreZV.php")                \
  X(std::string, linkGetCountry, std::string(DeploymentSettings::kDefaultScoreServer) + "/GetScoreCountryZV.php")  \
  X(std::string, linkGetDataMultiplayer, std::string(DeploymentSettings::kDefaultScoreServer) + "/GetDataMultiplayerZV.php") \
  X(std::string, linkGetMissions, std::string(DeploymentSettings::kDefaultScoreServer) + "/GetMissions.php")       \
  X(std::string, linkGetChallenge, std::string(DeploymentSettings::kDefaultScoreServer) + "/GetChallenge.php")     \
  X(std::string, linkIconGame, std::string(DeploymentSettings::kDefaultLinkServer) + "/Others/Icons/IconBrimvale.png") \
  X(std::string, linkChange, std::string(DeploymentSettings::kDefaultLinkServer) + "/Others/ChangeLink.php")       \
  X(std::string, linkStoreGame, "?index=0")                                                                      \
  X(std::string, linkShortFB, DeploymentSettings::kDefaultShareLink)                                             \
  X(std::string, linkPrivacyPolicy, DeploymentSettings::kDefaultPrivacyPolicy)                                      \
  X(std::string, linkReview, DeploymentSettings::kDefaultReviewPage)                                          \
  X(std::string, linkRoomServer, DeploymentSettings::kDefaultRoomServer)                                      \
  X(std::string, linkGeocoding, "")

// Scene objects, widgets and sprites copied in at start-up; never persisted.
#define ZV_MODULES_SCENE(X)                                   \
  X(std::vector<Ref<GameObject>>, listHeroUse, {})            \
  X(std::vector<Ref<GameObject>>, listSkisUse, {})            \
  X(Ref<GameObject>, mainCharacter, nullptr)                  \
  X(Ref<GameObject>, itemShoeLeft, nullptr)                   \
  X(Ref<GameObject>, itemShoeRight, nullptr)                  \
  X(Ref<GameObject>, itemMagnet, nullptr)                     \
  X(Ref<GameObject>, itemRocket, nullptr)                     \
  X(Ref<GameObject>, itemCable, nullptr)                      \
  X(Ref<Text>, textCoinPlay, nullptr)                         \
  X(Ref<Text>, textScorePlay, nullptr)                        \
  X(Ref<Text>, textXPointPlay, nullptr)                       \
  X(Ref<Text>, textHighScore, nullptr)                        \
  X(Ref<GameObject>, panelEffectAddPoint, nullptr)            \
  X(Ref<GameObject>, containEffectAddPoint, nullptr)          \
  X(Ref<GameObject>, panelHighScoreNow, nullptr)              \
  X(Ref<GameObject>, panelViewEnemy, nullptr)                 \
  X(Ref<GameObject>, panelGameGuide, nullptr)                 \
  X(Ref<GameObject>, panelMissions, nullptr)                  \
  X(Ref<GameObject>, panelChallenge, nullptr)                 \
  X(Ref<GameObject>, panelBonus, nullptr)                     \
  X(Ref<GameObject>, panelCrackGlass, nullptr)                \
  X(Ref<GameObject>, containMesItems, nullptr)                \
  X(Ref<GameObject>, panelShowEatItemsLeft, nullptr)          \
  X(Ref<GameObject>, panelShowEatItemsRight, nullptr)         \
  X(Ref<GameObject>, containButtonBuy, nullptr)               \
  X(Ref<GameObject>, mesSaveMeBox, nullptr)                   \
  X(Ref<GameObject>, mesNotEnoughKey, nullptr)                \
  X(Ref<GameObject>, bonusFirstBox, nullptr)                  \
  X(Ref<GameObject>, resultOnlineBox, nullptr)                \
  X(Ref<GameObject>, panelBGEffectBonus, nullptr)             \
  X(Ref<GameObject>, panelTextEffectBonus, nullptr)           \
  X(Ref<GameObject>, panelTextEffectWinLose, nullptr)         \
  X(Ref<GameObject>, parentResultOnline, nullptr)             \
  X(Ref<GameObject>, panelFakeCity, nullptr)                  \
  X(Ref<GameObject>, containMainGame, nullptr)                \
  X(Ref<GameObject>, containHeroConstruct, nullptr)           \
  X(Ref<GameObject>, containAchievement, nullptr)             \
  X(Ref<GameObject>, containShopItem, nullptr)                \
  X(Ref<GameObject>, containHighScore, nullptr)               \
  X(Ref<GameObject>, containOpenBox, nullptr)                 \
  X(Ref<GameObject>, parReborn, nullptr)                      \
  X(Ref<GameObject>, parSkisCollider, nullptr)                \
  X(Ref<GameObject>, parSpeedFly, nullptr)                    \
  X(Ref<GameObject>, listResources, nullptr)                  \
  X(Ref<GameObject>, poolTerrains, nullptr)                   \
  X(Ref<GameObject>, poolOthers, nullptr)                     \
  X(std::vector<SpriteName>, listIconItem, {})                 \
  X(std::vector<SpriteName>, listIconBonus, {})                \
  X(SpriteName, iconHeadStart, {})                           \
  X(SpriteName, iconScoreBooster, {})                        \
  X(SpriteName, iconAvatarNull, {})                          \
  X(std::vector<Ref<AudioSource>>, audioSource, {})           \
  X(Ref<GameObject>, facebookController, nullptr)             \
  X(Ref<Text>, textDebug, nullptr)

// Sound clips, set by the resource registry.
#define ZV_MODULES_SOUNDS(X)                    \
  X(AudioClip::Ptr, audioBackgrond, nullptr)    \
  X(AudioClip::Ptr, audioRoadBonus, nullptr)    \
  X(AudioClip::Ptr, audioButton, nullptr)       \
  X(AudioClip::Ptr, audioTapPlay, nullptr)      \
  X(AudioClip::Ptr, audioOpenBox, nullptr)      \
  X(AudioClip::Ptr, audioSwipeMove, nullptr)    \
  X(AudioClip::Ptr, audioSwipeUp, nullptr)      \
  X(AudioClip::Ptr, audioSwipeDown, nullptr)    \
  X(AudioClip::Ptr, audioUpSkis, nullptr)       \
  X(AudioClip::Ptr, audioCollider, nullptr)     \
  X(AudioClip::Ptr, audioColliderDie, nullptr)  \
  X(AudioClip::Ptr, audioSurprise, nullptr)     \
  X(AudioClip::Ptr, audioShowMessage, nullptr)  \
  X(AudioClip::Ptr, audioRocket, nullptr)       \
  X(AudioClip::Ptr, audioCable, nullptr)        \
  X(AudioClip::Ptr, audioTrapoline, nullptr)    \
  X(AudioClip::Ptr, audioBrokenGlass, nullptr)  \
  X(AudioClip::Ptr, audioParReborn, nullptr)    \
  X(AudioClip::Ptr, audioParColSkis, nullptr)   \
  X(AudioClip::Ptr, audioBonusText, nullptr)    \
  X(AudioClip::Ptr, audioEatBonusBox, nullptr)  \
  X(AudioClip::Ptr, audioPoStart, nullptr)      \
  X(AudioClip::Ptr, audioPoNear, nullptr)       \
  X(AudioClip::Ptr, audioPoFar, nullptr)

#define ZV_MODULES_FIELDS(X) \
  ZV_MODULES_WALLET(X)       \
  ZV_MODULES_TUNING(X)       \
  ZV_MODULES_RUN(X)          \
  ZV_MODULES_SETTINGS(X)     \
  ZV_MODULES_TRACK(X)        \
  ZV_MODULES_MISSIONS(X)     \
  ZV_MODULES_ONLINE(X)       \
  ZV_MODULES_LINKS(X)        \
  ZV_MODULES_SCENE(X)        \
  ZV_MODULES_SOUNDS(X)

// The game state every behaviour shares: one copy per process, touched only on the main
// thread, read and written directly (Modules::totalCoin). The save record's load and save
// operations are defined in progression/ (save_record.cpp).
struct Modules {
#define ZV_MODULES_DECLARE(type, name, value) static inline type name = value;
  ZV_MODULES_FIELDS(ZV_MODULES_DECLARE)
#undef ZV_MODULES_DECLARE

  // --- small helpers used everywhere ---

  // Decimal digits to a number, with no sign and no checks: "" is 0, "12a" is 169. Only fed
  // digit strings the game wrote itself.
  static int IntParseFast(const std::string& value);
  // Fixed physics steps in that many seconds (rounded up), at the live engine's step length.
  static int SecondsToTimePerFrame(int seconds);
  // First descendant with exactly that name, depth first; null when none (or obj is null).
  static GameObject* GetChildGameObject(GameObject* obj, const std::string& name);
  // Puts the object (and with includeChildren its whole subtree) into the named layer. An
  // unknown layer name leaves everything as it is.
  static void SetLayer(GameObject* parent, const std::string& layerName, bool includeChildren);
  // Enables or disables the MeshRenderer of tran and of every descendant, except the subtrees
  // whose root is named in nameStop (they keep their state, the root included).
  static void SetAllRenderer(GameObject* tran, const std::vector<std::string>& nameStop, bool status);
  // Copies the item model onto the hero's bone that its ItemAddHero entry for codeBody names,
  // under the name nameItem. Null (and nothing created) when the item has no entry for that
  // body or the hero lacks the bone.
  static GameObject* SetModelUseItem(GameObject* tran, const std::string& codeBody, const GameObject* itemAdd,
                                     const std::string& nameItem, bool autoScale);
  // Destroys the first descendant named nameItem, if there is one.
  static void RemoveModelUseItem(GameObject* tran, const std::string& nameItem);
  // Deactivates the first descendant named nameItem and returns it (null when none).
  static GameObject* HideModelUseItem(GameObject* tran, const std::string& nameItem);
  // An effect on the first idle player of audioSource; dropped when all are busy, the effects
  // are off or there is no clip. Coins rise in pitch along a quick series (see the .cpp).
  static void PlayAudioClipFree(const AudioClip::Ptr& audio, bool typeCoin);
  // Music: a looping player on tran (added when it has none) at volumeBackground.
  static void PlayAudioClipLoop(const AudioClip::Ptr& audio, GameObject* tran);
  // The gift of a watched rewarded video named by itemBonusViewAds: "Skis" adds 1 or 2
  // hoverboards (numberSkisBonus, at most maxHoverboard), "Key" adds a key (numberKeyBonus);
  // the wallet is saved.
  static void RewardKeysSkis();
  // Locks (false) or frees (true) the in-run head-start button; only a change touches it.
  static void SetAllowHoverbike(bool valueSet);

  // The part of a new run's reset that sets the run-state fields: every field with a reset
  // value goes back to it; the ones the run flow keeps across runs (runAffterDownBonus,
  // oldTimePlayCoin, autoTapPlay, nextPageOpenBox, totalScoreNow, oldTypeMessage,
  // runTimeShowInterstitial, itemBonusViewAds) are left alone, and stepGuide restarts only
  // while the tutorial is still to be played.
  static void ResetRunState();

  // --- the run flow (core/modules_run_flow.cpp) ---

  // Back to the menu state for a new run: the run-state fields, then the run's panels and
  // the in-run buttons of the last run.
  static void ResetGame();
  // Swipe thresholds of the main camera's page from the sensitivity setting.
  static void UpdateValueSensitivity();

  // --- the item timers (core/modules_item_timers.cpp) ---

  // Duration range of a power-up in seconds at its upgrade level.
  static glm::vec2 GetTimeItemUse(TypeItems codeItem);
  // Starts the on-screen timer of a power-up, or restarts the one already running.
  static void SetPanelShowItem(TypeItems codeItem, const SpriteName& icon);
  // A floating "+N" at location under parent that rises and fades out in timeDestroy seconds.
  static void ShowPanelEffectAddPoint(int pointAdd, glm::vec3 location, GameObject* parent, float timeDestroy);

  // Saves where the track stands, so the next start shows the same stretch (world/).
  static void UpdateIndexRunTerrain();

  // --- the end of a run (core/modules_end_of_run.cpp) ---

  // The advert placement of the interstitial shown between runs.
  static constexpr const char* kPlacementInterstitial = "1";
  // Keys the next revive costs: 2 to the power timeSaveMe (1, 2, 4, ...), held at the largest
  // int once the doubling would pass it.
  static int RebornPrice();
  // The paid revive: false (and nothing changed) when totalKey is short of the price.
  static bool HandleReborn();
  // The free revive after a rewarded video; always true.
  static bool HandleReborn2();
  // The run state for going on after a revive; every revive makes the next one dearer.
  static void RebornGame();
  // Banks the run and leaves for the high-score, mystery-box or leaderboard page.
  static void HandleGameOver();
  // Shows an interstitial at every timeShowInterstitial-th run end.
  static void CheckShowAds();
  // The share reward has been received: the reward hero is owned.
  static bool CheckReceivedFB();
  // The race's result text on panelTextEffectWinLose: typeMessage 0 a win, 1 a loss; the
  // bonus title and amount show only for a paid win bonus (paid at the verdict).
  static void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus);
  // The gift of a player's first crash: 5000 coins and the reward hoverboard, once.
  static void ShowBonusFirst();

  // --- run rewards and banners (core/modules_rewards.cpp, core/modules_banners.cpp) ---

  // Grants a reward of a kind (0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score
  // boosters), saves it and shows it on panelBonus with the title (none when empty). Coins go
  // in whole hundreds; the wallet caps hold. Any other kind grants and shows nothing.
  static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus, glm::vec3 pointShow);
  // A coin reward in whole hundreds, at least 100, a half to the even hundred.
  static int RoundCoinReward(int amount);
  // The run banner: 0 a win, 1 a loss, anything else the bonus road. A win or lose banner on
  // screen is never replaced.
  static void ShowMessageBonusRoad(int typeMessage);
  // Points the hero's reward hook and the track's banner hook here.
  static void InstallRewardSeam();
  static void InstallBannerSeam();
  // A declined or expired revive: the first-crash gift while it is still due, else game over.
  static void EndRunAfterCrash();
  // Saves what the run earned: the track position, the coins and a new best score (true
  // when the best was beaten). coinPlayer is banked once per run however often this is called.
  static bool BankRun();
  // After the best score (or without one): the mystery boxes when there are any, else the
  // leaderboard; from names the page root that is left.
  static void ShowPageAfterRun(GameObject* from);

  // --- missions and challenges (missions/modules_missions.cpp) ---

  // Parses the accepted mission record (nothing when none is accepted); the run's count
  // starts again at 0.
  static void ResetMissions();
  // Parses the accepted challenge record: its letters, reward kind and a freshly drawn
  // amount; the run's letters start empty.
  static void ResetChallenge();
  // The in-run banners: the mission's icon and count, the challenge's letters coloured by
  // how many were collected.
  static void UpdateValueMissions();
  static void UpdateValueChallenge();

  // Points the server and link addresses at the configured hosts.
  static void ApplyDeploymentSettings(const DeploymentSettings& settings);

  // Every field back to its value before anything was loaded or copied in.
  static void RestoreDefaults();

  // --- the save record (progression/save_record.cpp) ---

  // Reads the whole save record, once at start-up; the first form asks the device for its
  // language, the second is given it.
  static void LoadDataSave();
  static void LoadDataSave(const SystemLanguage& systemLanguage);
  static void SaveScore();
  static void SaveCoin();
  static void SaveKey();
  static void SaveSkis();
  static void SaveHeadStart();
  static void SaveScoreBooster();
  static void SaveBodyHero();
  static void SaveSkisHero();
  static void SaveLevelRocket();
  static void SaveLevelPower();
  static void SaveLevelMagnet();
  static void SaveLevelXPoint();
  static void SaveLevelCable();
  static void SaveLevelSkis();
  static void SaveListHeroUnlock();
  static void SaveListSkisUnlock();
  static void SaveSettingValue();
  static void SaveGameGuide();
  static void SaveDataMissions();
  static void SaveDataChallenge();
  static void SaveDataMissionsOld();
  static void SaveDataChallengeOld();
  static void SaveRateGame();
  static void SaveCheckLanguage();
  static void SaveCheckInviteFB();
  static void SaveBonusFacebook();
  static void SaveIndexTypeTerrain();
  static void SaveIndexRunTerrain();
  static void SavePointRunTerrain();
  static void SavePointHeroTerrain();
  static void SaveCodeRunTerrain();
  static void SaveNetworkNamePlay();
  static void SaveNetworkNameRoom();
  static void SaveBonusWinFirst();
  // The race tallies not yet uploaded (win;lose;fail), kept until an upload is answered.
  static void SaveRaceTallies();
  static void SaveNewDateTime(const std::string& firstSave);
  static DateTime LoadOldDateTime(const std::string& firstSave);
};

// Adds the "Modules" section to the state dump: every field under its own name.
void RegisterModulesDump();

}  // namespace zv
