#pragma once
// Every text the player sees, one entry per language in the order of listLanguage. Built once,
// in code; nothing is read from files.
#include <string>
#include <vector>

namespace zv {

struct AllLanguages {
  using Texts = std::vector<std::string>;  // one per language

  static constexpr int kLanguageCount = 11;
  static inline const std::string gameName = "Zelvoran";

  // Entry indexLanguage of a text, or the English entry when the index is out of range.
  static const std::string& Get(const Texts& texts, int indexLanguage);

  static Texts menuWaitMoment;
  static Texts menuTapToPlay;
  static Texts menuGetFree;
  static Texts menuOn;
  static Texts menuOff;
  static Texts menuLow;
  static Texts menuMedium;
  static Texts menuHigh;
  static Texts menuFriend;
  static Texts menuCountry;
  static Texts menuApply;
  static Texts menuCancel;
  static Texts menuUpVideo;
  static Texts menuMissions;
  static Texts menuChallenge;
  static Texts menuTitleMissions;
  static Texts menuTitleChallenge;
  static Texts menuNoMissions;
  static Texts menuNoChallenge;
  static Texts menuNoteMissions;
  static Texts menuNoteChallenge;
  static Texts menuTopRun;
  static Texts menuHero;
  static Texts menuShop;
  static Texts menuOnline;
  static Texts menuPlay;
  static Texts menuGetHoverboard;
  static Texts menuGetKeys;
  static Texts menuShare;
  static Texts menuButtonShare;
  static Texts menuNoteShare;
  static Texts menuInvite;
  static Texts menuButtonInvite;
  static Texts menuFindOpponents;
  static Texts menuRate;
  static Texts menuButtonRate;
  static Texts menuNoteRate;
  static Texts menuNoteHoverboard;
  static Texts menuNoteKeys;
  static Texts menuPleaseWait;
  static Texts menuClickView;
  static Texts menuSetting;
  static Texts menuLanguage;
  static Texts menuBGMusic;
  static Texts menuActionSound;
  static Texts menuLevelEffect;
  static Texts menuSkyEffect;
  static Texts menuSensitivity;
  static Texts menuSpeedJump;
  static Texts menuCompititor;
  static Texts menuCurvedWorld;
  static Texts menuPrivacyPolicy;
  static Texts menuQuitGame;
  static Texts menuInforStart;
  static Texts menuMessageInvite;
  static Texts menuTitleInvite;
  static Texts playBonus;
  static Texts playRoad;
  static Texts playWinTop;
  static Texts playLoseTop;
  static Texts playWinDown;
  static Texts playLoseDown;
  static Texts playYouWin;
  static Texts playYouLose;
  static Texts playCoins;
  static Texts playWinXTimes;
  static Texts playBonusTitle;
  static Texts playBonusButton;
  static Texts playBonusContent;
  static Texts playHighScore;
  static Texts playSwipeLeft;
  static Texts playSwipeRight;
  static Texts playSwipeUp;
  static Texts playSwipeDown;
  static Texts playUseHoverboard;
  static Texts playUseHoverbike;
  static Texts playBeginMove;
  static Texts playSaveMe;
  static Texts playSetting;
  static Texts playPaused;  // the pause dialog's title
  static Texts playGoHome;
  static Texts playLaunchHeadStart;
  static Texts playSponsorBreak;
  static Texts playStartIn;
  static Texts playKeyNeed;
  static Texts heroCharacters;
  static Texts heroHoverboard;
  static Texts heroNotEnough;
  static Texts heroSelected;
  static Texts heroUnlocked;
  static Texts topScore;
  static Texts topDoubleCoin;
  static Texts topNoName;
  static Texts topLoading;
  static Texts topTopFriend;
  static Texts topTopCountry;
  static Texts topTopWorld;
  static Texts topTopMultiplayer;
  static Texts topLoginFacebook;
  static Texts topNoteGetStart;
  static Texts topNoteGetEnd;
  static Texts shopButtonBuy;
  static Texts shopBuyItem;
  static Texts shopUpgrades;
  static Texts shopSingleUse;
  static Texts shopTotal;
  static Texts shopUseRight;
  static Texts shopNotEnough;
  static Texts shopMaxLevel;
  static Texts shopMaxNumber;
  static Texts shopHoverboard;
  static Texts shopChestBox;
  static Texts shopHeadStart;
  static Texts shopScoreBooster;
  static Texts shopJetpack;
  static Texts shopSneaker;
  static Texts shopCoinMagnet;
  static Texts shop2xMultiplier;
  static Texts shopHoverbike;
  static Texts shopDetailUpgrades;
  static Texts shopDetailHoverboard;
  static Texts shopDetailChestbox;
  static Texts shopDetailHeadstart;
  static Texts shopDetailScoreBooster;
  static Texts otherNewHighScore;
  static Texts otherTapContinue;
  static Texts otherTapOpen;
  static Texts notifiContent;

  // Menu texts of our own beyond the keys above.
  static Texts menuTagline;  // under the title on the menu

  // Per item (hero, hoverboard, mystery-box prize), then per language.
  static std::vector<Texts> heroInfoHero;
  static std::vector<Texts> heroInfoHoverboard;
  static std::vector<Texts> otherNameItemBonus;
  static std::vector<Texts> otherInfoItemBonus;

  // Composite texts built from the ones above and game constants.
  static Texts menuNoteInvite;
  static Texts menuInforDetail;
  static Texts menuInforEnd;
  static Texts notifiTitle;

  // Font names per language: A for titles, captions and buttons; B for descriptions and messages.
  // The race lobby: its labels and the notices of a refused room request.
  static Texts lobbyTitle;
  static Texts lobbyNamePlay;
  static Texts lobbyNameRoom;
  static Texts lobbyCreate;
  static Texts lobbyJoinRandom;
  static Texts lobbyKick;
  static Texts lobbyStart;
  static Texts lobbyRoomNameTaken;
  static Texts lobbyNoRoomFound;
  static Texts lobbyRaceStarted;
  static Texts lobbyRoomFull;
  static Texts lobbyRoomGone;
  static Texts lobbyOffline;
  static Texts lobbyNoJoiner;
  // The display-name dialog, its refusals, and the lobby's ranking tab when it has no rows.
  static Texts nameTitle;
  static Texts nameNote;
  static Texts nameSave;
  static Texts nameSetting;
  static Texts nameEmpty;
  static Texts nameTooLong;
  static Texts nameLineBreak;
  static Texts rankingEmpty;
  static Texts rankingError;
  // The house adverts shown between runs: headline and line of each.
  static Texts adsHouseRace;
  static Texts adsHouseRaceLine;
  static Texts adsHouseHero;
  static Texts adsHouseHeroLine;
  static Texts adsHouseShop;
  static Texts adsHouseShopLine;
  // The sponsor's slogan on the rewarded video's screen.
  static Texts adsSponsorSlogan;
  // The desktop's "quit?" prompt: its question and its confirming button.
  static Texts menuQuitAsk;
  static Texts menuQuit;
  static Texts listFontLangA;
  static Texts listFontLangB;
  // Flag sprite of each language (texture library names), registered at start-up.
  static std::vector<std::string> listIconLang;
};

}  // namespace zv
