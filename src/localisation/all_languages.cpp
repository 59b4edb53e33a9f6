#include "localisation/all_languages.h"

#include "core/modules.h"

namespace zv {
namespace {

// The English text for every language until the translation is written.
AllLanguages::Texts English(const std::string& text) { return AllLanguages::Texts(AllLanguages::kLanguageCount, text); }

std::vector<AllLanguages::Texts> EnglishItems(std::initializer_list<const char*> items) {
  std::vector<AllLanguages::Texts> out;
  for (const char* item : items) out.push_back(English(item));
  return out;
}

const char* const kLanguageCodes[AllLanguages::kLanguageCount] = {"en", "ru", "fr", "de", "es", "pt", "ar", "ja", "ko", "zh", "vi"};

AllLanguages::Texts Fonts(const char* role) {
  AllLanguages::Texts fonts;
  for (const char* code : kLanguageCodes) fonts.push_back(std::string(code) + "-" + role);
  return fonts;
}

}  // namespace

const std::string& AllLanguages::Get(const Texts& texts, int indexLanguage) {
  static const std::string none;
  if (texts.empty()) return none;
  if (indexLanguage < 0 || static_cast<size_t>(indexLanguage) >= texts.size()) return texts.front();
  return texts[static_cast<size_t>(indexLanguage)];
}

AllLanguages::Texts AllLanguages::menuMedium = English("Medium");
AllLanguages::Texts AllLanguages::menuHigh = English("High");
AllLanguages::Texts AllLanguages::menuFriend = English("Friend");
AllLanguages::Texts AllLanguages::menuCountry = English("Country");
AllLanguages::Texts AllLanguages::menuApply = English("Apply");
AllLanguages::Texts AllLanguages::menuCancel = English("Cancel");
AllLanguages::Texts AllLanguages::menuUpVideo = English("SHARE VIDEO");
AllLanguages::Texts AllLanguages::menuMissions = English("MISSIONS");
AllLanguages::Texts AllLanguages::menuChallenge = English("CHALLENGE");
AllLanguages::Texts AllLanguages::menuTitleMissions = English("Collect items");
AllLanguages::Texts AllLanguages::menuTitleChallenge = English("Collect letters");
AllLanguages::Texts AllLanguages::menuNoMissions = English("No missions");
AllLanguages::Texts AllLanguages::menuNoChallenge = English("No challenge");
AllLanguages::Texts AllLanguages::menuNoteMissions = English("While running, you will see different items on your way. Pick them up, if you collect the neccessary number, you will be rewarded with the gift as shown above.");
AllLanguages::Texts AllLanguages::menuNoteChallenge = English("While running, you will see the alphabet shown on the road. Pick them up, if you collect the full letters in the word above, you will be rewarded with a random gift.");
AllLanguages::Texts AllLanguages::menuTopRun = English("TOP RUN");
AllLanguages::Texts AllLanguages::menuHero = English("HERO");
AllLanguages::Texts AllLanguages::menuShop = English("SHOP");
AllLanguages::Texts AllLanguages::menuOnline = English("ONLINE");
AllLanguages::Texts AllLanguages::menuPlay = English("PLAY");
AllLanguages::Texts AllLanguages::menuGetHoverboard = English("GET HOVERBOARD");
AllLanguages::Texts AllLanguages::menuGetKeys = English("GET KEYS");
AllLanguages::Texts AllLanguages::menuShare = English("SHARE");
AllLanguages::Texts AllLanguages::menuButtonShare = English("SHARE NOW");
AllLanguages::Texts AllLanguages::menuNoteShare = English("Share this game with your friends on your Facebook page to unlock <color=green>Stela</color> for free.");
AllLanguages::Texts AllLanguages::menuInvite = English("INVITE");
AllLanguages::Texts AllLanguages::menuButtonInvite = English("INVITE NOW");
AllLanguages::Texts AllLanguages::menuFindOpponents = English("FIND OPPONENTS");
AllLanguages::Texts AllLanguages::menuRate = English("REVIEW");
AllLanguages::Texts AllLanguages::menuButtonRate = English("RATE");
AllLanguages::Texts AllLanguages::menuNoteRate = English("<color=green>Rate</color> and review.");
AllLanguages::Texts AllLanguages::menuNoteHoverboard = English("Click the button below to get free <color=green>HOVERBOARD</color>.");
AllLanguages::Texts AllLanguages::menuNoteKeys = English("Click the button below to get free <color=orange>KEYS</color>.");
AllLanguages::Texts AllLanguages::menuPleaseWait = English("Please wait!");
AllLanguages::Texts AllLanguages::menuClickView = English("Click view");
AllLanguages::Texts AllLanguages::menuSetting = English("SETTINGS");
AllLanguages::Texts AllLanguages::menuLanguage = English("LANGUAGE");
AllLanguages::Texts AllLanguages::menuBGMusic = English("BACKGROUND MUSIC");
AllLanguages::Texts AllLanguages::menuActionSound = English("GAME SOUNDS");
AllLanguages::Texts AllLanguages::menuLevelEffect = English("LEVEL OF EFFECTS");
AllLanguages::Texts AllLanguages::menuSkyEffect = English("SKY EFFECTS");
AllLanguages::Texts AllLanguages::menuSensitivity = English("SENSITIVITY");
AllLanguages::Texts AllLanguages::menuSpeedJump = English("JUMP UP SPEED");
AllLanguages::Texts AllLanguages::menuCompititor = English("COMPETITOR\n(Need to reset)");
AllLanguages::Texts AllLanguages::menuCurvedWorld = English("CURVED WORLD");
AllLanguages::Texts AllLanguages::menuPrivacyPolicy = English("PRIVACY POLICY");
AllLanguages::Texts AllLanguages::menuQuitGame = English("QUIT GAME");
AllLanguages::Texts AllLanguages::menuInforStart = English("I scored");
AllLanguages::Texts AllLanguages::menuMessageInvite = English("Come play this great game!");
AllLanguages::Texts AllLanguages::menuTitleInvite = English("INVITE FRIENDS");
AllLanguages::Texts AllLanguages::playBonus = English("BONUS");
AllLanguages::Texts AllLanguages::playRoad = English("ROAD");
AllLanguages::Texts AllLanguages::playWinTop = English("YOU");
AllLanguages::Texts AllLanguages::playLoseTop = English("YOU");
AllLanguages::Texts AllLanguages::playWinDown = English("WIN");
AllLanguages::Texts AllLanguages::playLoseDown = English("LOSE");
AllLanguages::Texts AllLanguages::playYouWin = English("YOU WIN");
AllLanguages::Texts AllLanguages::playYouLose = English("YOU LOSE");
AllLanguages::Texts AllLanguages::playCoins = English("coins");
AllLanguages::Texts AllLanguages::playWinXTimes = English("WIN ? TIMES");
AllLanguages::Texts AllLanguages::playBonusTitle = English("BONUS");
AllLanguages::Texts AllLanguages::playBonusButton = English("OKAY");
AllLanguages::Texts AllLanguages::playBonusContent = English("You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the first time play.");
AllLanguages::Texts AllLanguages::playHighScore = English("HIGH SCORE");
AllLanguages::Texts AllLanguages::playSwipeLeft = English("Swipe left");
AllLanguages::Texts AllLanguages::playSwipeRight = English("Swipe right");
AllLanguages::Texts AllLanguages::playSwipeUp = English("Swipe up");
AllLanguages::Texts AllLanguages::playSwipeDown = English("Swipe down");
AllLanguages::Texts AllLanguages::playUseHoverboard = English("Double tap to\nuse <color=lime>HOVERBOARD</color>");
AllLanguages::Texts AllLanguages::playUseHoverbike = English("To use <color=lime>HOVERBIKE</color>\nTap the button with the icon");
AllLanguages::Texts AllLanguages::playBeginMove = English("Gorgeous moves!\n<color=lime>Let's GO!</color>");
AllLanguages::Texts AllLanguages::playSaveMe = English("Save me!");
AllLanguages::Texts AllLanguages::playSetting = English("SETTINGS");
AllLanguages::Texts AllLanguages::playGoHome = English("HOME");
AllLanguages::Texts AllLanguages::playStartIn = English("Resume in");
AllLanguages::Texts AllLanguages::playKeyNeed = English("NEED KEYS:");
AllLanguages::Texts AllLanguages::heroCharacters = English("CHARACTERS");
AllLanguages::Texts AllLanguages::heroHoverboard = English("HOVERBOARD");
AllLanguages::Texts AllLanguages::heroNotEnough = English("NOT ENOUGH");
AllLanguages::Texts AllLanguages::heroSelected = English("SELECTED");
AllLanguages::Texts AllLanguages::heroUnlocked = English("UNLOCKED");
AllLanguages::Texts AllLanguages::topScore = English("SCORE");
AllLanguages::Texts AllLanguages::topNoName = English("No name");
AllLanguages::Texts AllLanguages::topLoading = English("Loading");
AllLanguages::Texts AllLanguages::topTopFriend = English("TOP FRIEND");
AllLanguages::Texts AllLanguages::topTopCountry = English("TOP COUNTRY");
AllLanguages::Texts AllLanguages::topTopWorld = English("TOP WORLD");
AllLanguages::Texts AllLanguages::topTopMultiplayer = English("MULTIPLAYER");
AllLanguages::Texts AllLanguages::topLoginFacebook = English("FACEBOOK LOG IN");
AllLanguages::Texts AllLanguages::topNoteGetStart = English("GET");
AllLanguages::Texts AllLanguages::topNoteGetEnd = English("COINS IMMEDIATELY");
AllLanguages::Texts AllLanguages::shopButtonBuy = English("BUY");
AllLanguages::Texts AllLanguages::shopBuyItem = English("BUY ITEMS");
AllLanguages::Texts AllLanguages::shopUpgrades = English("UPGRADES");
AllLanguages::Texts AllLanguages::shopSingleUse = English("SINGLE USE");
AllLanguages::Texts AllLanguages::shopTotal = English("Total:");
AllLanguages::Texts AllLanguages::shopUseRight = English("Use right after purchase");
AllLanguages::Texts AllLanguages::shopNotEnough = English("Not enough coin");
AllLanguages::Texts AllLanguages::shopMaxLevel = English("Maximum level");
AllLanguages::Texts AllLanguages::shopMaxNumber = English("Maximum number");
AllLanguages::Texts AllLanguages::shopHoverboard = English("HOVERBOARD");
AllLanguages::Texts AllLanguages::shopChestBox = English("CHEST BOX");
AllLanguages::Texts AllLanguages::shopHeadStart = English("HEADSTART");
AllLanguages::Texts AllLanguages::shopScoreBooster = English("SCOREBOOSTER");
AllLanguages::Texts AllLanguages::shopJetpack = English("JETPACK");
AllLanguages::Texts AllLanguages::shopSneaker = English("SUPER SNEAKER");
AllLanguages::Texts AllLanguages::shopCoinMagnet = English("COIN MAGNET");
AllLanguages::Texts AllLanguages::shop2xMultiplier = English("2X MULTIPLIER");
AllLanguages::Texts AllLanguages::shopHoverbike = English("HOVERBIKE");
AllLanguages::Texts AllLanguages::shopDetailUpgrades = English("Increase time to use");
AllLanguages::Texts AllLanguages::shopDetailHoverboard = English("If you hit an object while riding a hoverboard, your run won't end.");
AllLanguages::Texts AllLanguages::shopDetailChestbox = English("It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, hoverboards and more.");
AllLanguages::Texts AllLanguages::shopDetailHeadstart = English("Lets you use HOVERBIKE at any time.");
AllLanguages::Texts AllLanguages::shopDetailScoreBooster = English("Boost your score while running.");
AllLanguages::Texts AllLanguages::otherNewHighScore = English("NEW HIGH SCORE");
AllLanguages::Texts AllLanguages::otherTapContinue = English("Tap to continue");
AllLanguages::Texts AllLanguages::otherTapOpen = English("Tap to open!");
AllLanguages::Texts AllLanguages::notifiContent = English("You can be the best! Hurry back and put your skills at test!");

std::vector<AllLanguages::Texts> AllLanguages::heroInfoHero = EnglishItems({
    "Name: Max\nMale\nEuropian\n14 years old\nHeight: 145 cm\nWeight: 45 kg\nHobbies: Parkour",
    "Name: Stella\nFemale\nHispanic\n13 years old\nHeight: 140 cm\nWeight: 40 kg\nHobbies: Dancing",
    "Name: Tadita\nFemale\nNative American\n13 years old\nHeight: 148 cm\nWeight: 43 kg\nHobbies: Running",
    "Name: Akio\nMale\nJapanese\n14 years old\nHeight: 138 cm\nWeight: 38 kg\nHobbies: Martial Arts",
    "Name: Runubis\nOrigin Egypt\nHeight: 150 cm\nWeight: 48 kg\nHobbies: Mystical Adventures",
    "Name: Rock Star\nAmerican\nHeight: 140 cm\nWeight: 40 kg\nHobbies: Rock music",
    "Name: Kiki\nAmerican\nHeight: 145 cm\nWeight: 42 kg\nHobbies: Loves to Party",
});
std::vector<AllLanguages::Texts> AllLanguages::heroInfoHoverboard = EnglishItems({
    "Tourister 2000\nLength: 75 cm\nWidth: 24 cm\nWeight: 2.0 kg",
    "Outspace SL\nLength: 70 cm\nWidth: 22 cm\nWeight: 2.5 kg",
    "Splitex G Force\nLength: 65 cm\nWidth: 20 cm\nWeight: 1.5 kg",
    "Speedster\nLength: 80 cm\nWidth: 26 cm\nWeight: 2.2 kg",
    "Impedus Magnus\nLength: 82 cm\nWidth: 30 cm\nWeight: 2.5 kg",
    "Hunny Bunny\nLength: 78 cm\nWidth: 25 cm\nWeight: 1.8 kg",
    "Rock Guitar\nLength: 88 cm\nWidth: 23 cm\nWeight: 2.1 kg",
    "Gold Wings of Horus\nLength: 80 cm\nWidth: 28 cm\nWeight: 0.5 kg",
    "Kareta\nLength: 75 cm\nWidth: 40 cm\nWeight: 3.5 kg",
    "Turbo GX Sport\nLength: 80 cm\nWidth: 50 cm\nWeight: 3.8 kg",
});
std::vector<AllLanguages::Texts> AllLanguages::otherNameItemBonus = EnglishItems({
    "COIN PACKAGE",
    "KEY PACKAGE",
    "HOVERBOARD",
    "HEADSTART",
    "SCOREBOOSTER",
});
std::vector<AllLanguages::Texts> AllLanguages::otherInfoItemBonus = EnglishItems({
    "You can use it to shop for items and upgrades.",
    "Helps you revive when you crash.",
    "Double-click to use when you are running.",
    "Lets you use HOVERBIKE at any time.",
    "Boost your score on the go.",
});

AllLanguages::Texts AllLanguages::menuNoteInvite = English("Send out invitations to your friends <color=green>(" +
                                                            std::to_string(Modules::coinBonusInvite) +
                                                            " coins/ friend)</color>. The more friends you invite, the more coins you will get.");
AllLanguages::Texts AllLanguages::menuInforDetail = English(gameName + " is a fun, addicting, endless running game.");
AllLanguages::Texts AllLanguages::menuInforEnd = English("points, in " + gameName + ", what about you?");
AllLanguages::Texts AllLanguages::notifiTitle = English(gameName);

AllLanguages::Texts AllLanguages::listFontLangA = Fonts("Title");
AllLanguages::Texts AllLanguages::listFontLangB = Fonts("Body");

std::vector<std::string> AllLanguages::listIconLang;
AllLanguages::Texts AllLanguages::menuWaitMoment = English("Wait a moment...");

}  // namespace zv
