/*
 * Checks the translation tables against their own English entry, the one at index 0 of each list.
 * AllTexts copies the tables into named lists that most tests walk, and Messages reworks those
 * lists so that the two halves of the share message are read as one. ScanColourTags, Digits and
 * ContainsName reduce a text to the feature that must survive translation, and the tests compare
 * that feature across languages. The comparisons start from front(), so they need lists that are
 * not empty, which is what the first test checks.
 */
#include "localisation/all_languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/modules.h"

namespace zv {
namespace {

using Texts = AllLanguages::Texts;

// Pairs a table with its key so that a failure can say which text is wrong. The texts are held by
// value, which lets Messages move them around without touching the tables.
struct NamedTexts {
  std::string name;
  Texts texts;
};

// The key is turned into a string as well as looked up, so the reported name cannot drift from the
// member it stands for.
#define ZV_TEXT(key) NamedTexts{#key, AllLanguages::key}

// Every list the player can see, per-item lists flattened to "list[item]".
std::vector<NamedTexts> AllTexts() {
  // This list is kept by hand: a new key in AllLanguages is covered by the tests that walk it only
  // once it is added here.
  std::vector<NamedTexts> all = {
      ZV_TEXT(menuMedium), ZV_TEXT(menuHigh), ZV_TEXT(menuFriend), ZV_TEXT(menuCountry), ZV_TEXT(menuApply),
      ZV_TEXT(menuCancel), ZV_TEXT(menuUpVideo), ZV_TEXT(menuMissions), ZV_TEXT(menuChallenge),
      ZV_TEXT(menuTitleMissions), ZV_TEXT(menuTitleChallenge), ZV_TEXT(menuNoMissions), ZV_TEXT(menuNoChallenge),
      ZV_TEXT(menuNoteMissions), ZV_TEXT(menuNoteChallenge), ZV_TEXT(menuTopRun), ZV_TEXT(menuHero),
      ZV_TEXT(menuShop), ZV_TEXT(menuOnline), ZV_TEXT(menuPlay), ZV_TEXT(menuGetHoverboard), ZV_TEXT(menuGetKeys),
      ZV_TEXT(menuShare), ZV_TEXT(menuButtonShare), ZV_TEXT(menuNoteShare), ZV_TEXT(menuInvite),
      ZV_TEXT(menuButtonInvite), ZV_TEXT(menuFindOpponents), ZV_TEXT(menuRate), ZV_TEXT(menuButtonRate),
      ZV_TEXT(menuNoteRate), ZV_TEXT(menuNoteHoverboard), ZV_TEXT(menuNoteKeys), ZV_TEXT(menuPleaseWait),
      ZV_TEXT(menuClickView), ZV_TEXT(menuSetting), ZV_TEXT(menuLanguage), ZV_TEXT(menuBGMusic),
      ZV_TEXT(menuActionSound), ZV_TEXT(menuLevelEffect), ZV_TEXT(menuSkyEffect), ZV_TEXT(menuSensitivity),
      ZV_TEXT(menuSpeedJump), ZV_TEXT(menuCompititor), ZV_TEXT(menuCurvedWorld), ZV_TEXT(menuPrivacyPolicy),
      ZV_TEXT(menuQuitGame), ZV_TEXT(menuInforStart), ZV_TEXT(menuMessageInvite), ZV_TEXT(menuTitleInvite),
      ZV_TEXT(playBonus), ZV_TEXT(playRoad), ZV_TEXT(playWinTop), ZV_TEXT(playLoseTop), ZV_TEXT(playWinDown),
      ZV_TEXT(playLoseDown), ZV_TEXT(playYouWin), ZV_TEXT(playYouLose), ZV_TEXT(playCoins), ZV_TEXT(playWinXTimes),
      ZV_TEXT(playBonusTitle), ZV_TEXT(playBonusButton), ZV_TEXT(playBonusContent), ZV_TEXT(playHighScore),
      ZV_TEXT(playSwipeLeft), ZV_TEXT(playSwipeRight), ZV_TEXT(playSwipeUp), ZV_TEXT(playSwipeDown),
      ZV_TEXT(playUseHoverboard), ZV_TEXT(playUseHoverbike), ZV_TEXT(playBeginMove), ZV_TEXT(playSaveMe),
      ZV_TEXT(playSetting), ZV_TEXT(playPaused), ZV_TEXT(playGoHome), ZV_TEXT(playLaunchHeadStart), ZV_TEXT(playSponsorBreak), ZV_TEXT(playStartIn), ZV_TEXT(playKeyNeed), ZV_TEXT(heroCharacters),
      ZV_TEXT(heroHoverboard), ZV_TEXT(heroNotEnough), ZV_TEXT(heroSelected), ZV_TEXT(heroUnlocked),
      ZV_TEXT(topScore), ZV_TEXT(topNoName), ZV_TEXT(topLoading), ZV_TEXT(topTopFriend), ZV_TEXT(topTopCountry),
      ZV_TEXT(topTopWorld), ZV_TEXT(topTopMultiplayer), ZV_TEXT(topLoginFacebook), ZV_TEXT(topNoteGetStart),
      ZV_TEXT(topNoteGetEnd), ZV_TEXT(shopButtonBuy), ZV_TEXT(shopBuyItem), ZV_TEXT(shopUpgrades),
      ZV_TEXT(shopSingleUse), ZV_TEXT(shopTotal), ZV_TEXT(shopUseRight), ZV_TEXT(shopNotEnough),
      ZV_TEXT(shopMaxLevel), ZV_TEXT(shopMaxNumber), ZV_TEXT(shopHoverboard), ZV_TEXT(shopChestBox),
      ZV_TEXT(shopHeadStart), ZV_TEXT(shopScoreBooster), ZV_TEXT(shopJetpack), ZV_TEXT(shopSneaker),
      ZV_TEXT(shopCoinMagnet), ZV_TEXT(shop2xMultiplier), ZV_TEXT(shopHoverbike), ZV_TEXT(shopDetailUpgrades),
      ZV_TEXT(shopDetailHoverboard), ZV_TEXT(shopDetailChestbox), ZV_TEXT(shopDetailHeadstart),
      ZV_TEXT(shopDetailScoreBooster), ZV_TEXT(otherNewHighScore), ZV_TEXT(otherTapContinue), ZV_TEXT(otherTapOpen),
      ZV_TEXT(notifiContent), ZV_TEXT(menuNoteInvite), ZV_TEXT(menuInforDetail), ZV_TEXT(menuInforEnd),
      ZV_TEXT(notifiTitle), ZV_TEXT(listFontLangA), ZV_TEXT(listFontLangB), ZV_TEXT(menuTagline),
  };
  // These tables hold one Texts per item, one level deeper than the others, so ZV_TEXT does not
  // fit them. Pointers avoid copying whole tables just to loop over them.
  const struct {
    const char* name;
    const std::vector<Texts>* items;
  } perItem[] = {{"heroInfoHero", &AllLanguages::heroInfoHero},
                 {"heroInfoHoverboard", &AllLanguages::heroInfoHoverboard},
                 {"otherNameItemBonus", &AllLanguages::otherNameItemBonus},
                 {"otherInfoItemBonus", &AllLanguages::otherInfoItemBonus}};
  // The index goes into the name, so the seven heroes become heroInfoHero[0] to heroInfoHero[6]
  // and a failure points at one item.
  for (const auto& list : perItem)
    for (size_t i = 0; i < list.items->size(); ++i)
      all.push_back({std::string(list.name) + "[" + std::to_string(i) + "]", (*list.items)[i]});
  return all;
}

#undef ZV_TEXT

// Texts as the player reads them: the share message is only whole once the score sits between
// its two halves, and some languages move the game's name from one half to the other.
std::vector<NamedTexts> Messages() {
  std::vector<NamedTexts> out;
  // The loop keeps the temporary vector alive until it ends, so moving its elements out is valid.
  // The two halves are left out because a name may rightly be absent from one of them.
  for (NamedTexts& t : AllTexts())
    if (t.name != "menuInforStart" && t.name != "menuInforEnd") out.push_back(std::move(t));
  NamedTexts share{"menuInforStart + score + menuInforEnd", {}};
  for (int i = 0; i < AllLanguages::kLanguageCount; ++i)
    share.texts.push_back(AllLanguages::Get(AllLanguages::menuInforStart, i) + " 1234 " +
                          AllLanguages::Get(AllLanguages::menuInforEnd, i));
  out.push_back(std::move(share));
  return out;
}

// Colours of the opening tags in order, or an error when the tags do not nest properly.
struct TagScan {
  std::vector<std::string> colours;
  std::string error;
};

// Walks the text once and treats each '<' as the start of a tag, so a stray '<' is an error too.
// "<color=lime>A</color>" gives the colours {lime} and an empty error.
TagScan ScanColourTags(const std::string& text) {
  static const std::string open = "<color=", close = "</color>";
  TagScan scan;
  // Number of tags open at this point. Nested tags are accepted, but it may never drop below zero
  // and must be back at zero at the end.
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Going byte by byte is sound for UTF-8, where no byte of a multi-byte character equals '<'.
    if (text[i] != '<') continue;
    if (text.compare(i, close.size(), close) == 0) {
      if (--depth < 0) return {{}, "closing tag without an opening one at byte " + std::to_string(i)};
      // Stops on the tag's last byte, because the loop's own ++i then steps past it.
      i += close.size() - 1;
    } else if (text.compare(i, open.size(), open) == 0) {
      const size_t end = text.find('>', i);
      if (end == std::string::npos) return {{}, "unterminated opening tag at byte " + std::to_string(i)};
      // Takes what lies between '=' and '>'. For "<color=lime>" at i = 0 the '>' is at 11 and the
      // prefix is 7 long, so 4 characters are kept.
      scan.colours.push_back(text.substr(i + open.size(), end - i - open.size()));
      ++depth;
      i = end;
    } else {
      return {{}, "unknown tag at byte " + std::to_string(i)};
    }
  }
  // Unlike the early returns, this error leaves the colours gathered so far in the result.
  if (depth != 0) scan.error = "unclosed colour tag";
  return scan;
}

// Keeps ASCII digits in their order and drops the rest, so "2.0 kg" and "2,0 kg" both give "20".
std::string Digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// The cast matters because isalnum is undefined for negative values, which bytes of non-ASCII text
// can be. In the default C locale such bytes are not word characters, so a name written right
// against Japanese letters still counts as a whole word.
bool IsAsciiWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whole-word, ASCII case-insensitive: "Max" the hero is not the "Max" in "Maximum".
bool ContainsName(const std::string& text, const std::string& name) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string haystack = lower(text), needle = lower(name);
  // A rejected hit does not end the search: in "Maximum Max" the hit at 0 fails because 'i'
  // follows, and the one at 8 is accepted.
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
    const bool startOk = at == 0 || !IsAsciiWordChar(haystack[at - 1]);
    const size_t after = at + needle.size();
    const bool endOk = after == haystack.size() || !IsAsciiWordChar(haystack[after]);
    if (startOk && endOk) return true;
  }
  return false;
}

TEST(AllLanguages, EveryTextHasOneNonEmptyEntryPerLanguage) {
  for (const NamedTexts& t : AllTexts()) {
    // An assertion rather than an expectation, so the test ends at the first list of the wrong
    // length.
    ASSERT_EQ(t.texts.size(), static_cast<size_t>(AllLanguages::kLanguageCount)) << t.name;
    for (size_t i = 0; i < t.texts.size(); ++i) EXPECT_FALSE(t.texts[i].empty()) << t.name << " language " << i;
  }
}

TEST(AllLanguages, EveryTextIsTranslated) {
  // A list whose every entry is the English one is a key nobody translated.
  for (const NamedTexts& t : AllTexts()) {
    if (t.name == "notifiTitle") continue;  // the game's name alone
    bool differs = false;
    // One entry that differs from the English is enough, so a list translated into only some
    // languages passes here.
    for (const std::string& entry : t.texts) differs = differs || entry != t.texts.front();
    EXPECT_TRUE(differs) << t.name;
  }
}

TEST(AllLanguages, EnglishEntriesKeepTheirWording) {
  // The invite text contains this amount, so the expected wording is built from the same constant
  // and follows it when it changes.
  const std::string coins = std::to_string(Modules::coinBonusInvite);
  const struct {
    // A reference to the table itself, compared letter for letter with the expected wording,
    // spelling included.
    const Texts& texts;
    std::string english;
  } cases[] = {
      {AllLanguages::menuPlay, "PLAY"},
      {AllLanguages::menuCompititor, "COMPETITOR\n(Need to reset)"},
      {AllLanguages::playWinXTimes, "WIN ? TIMES"},
      {AllLanguages::playUseHoverboard, "Double tap to\nuse <color=lime>HOVERBOARD</color>"},
      {AllLanguages::playBonusContent,
       "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the first time play."},
      {AllLanguages::shop2xMultiplier, "2X MULTIPLIER"},
      {AllLanguages::shopDetailChestbox,
       "It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, hoverboards and more."},
      {AllLanguages::menuNoteInvite, "Send out invitations to your friends <color=green>(" + coins +
                                         " coins/ friend)</color>. The more friends you invite, the more coins you will get."},
      {AllLanguages::menuInforStart, "I scored"},
      {AllLanguages::menuInforEnd, "points, in Zelvoran, what about you?"},
      {AllLanguages::heroInfoHero.front(),
       "Name: Max\nMale\nEuropian\n14 years old\nHeight: 145 cm\nWeight: 45 kg\nHobbies: Parkour"},
      {AllLanguages::heroInfoHero.back(), "Name: Kiki\nAmerican\nHeight: 145 cm\nWeight: 42 kg\nHobbies: Loves to Party"},
      {AllLanguages::heroInfoHoverboard.front(), "Tourister 2000\nLength: 75 cm\nWidth: 24 cm\nWeight: 2.0 kg"},
      {AllLanguages::heroInfoHoverboard.back(), "Turbo GX Sport\nLength: 80 cm\nWidth: 50 cm\nWeight: 3.8 kg"},
      {AllLanguages::otherNameItemBonus.back(), "SCOREBOOSTER"},
      {AllLanguages::otherInfoItemBonus.back(), "Boost your score on the go."},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLanguages::Get(c.texts, 0), c.english);
  // Item lists are indexed by catalogue position, so losing or adding an entry shifts them all.
  EXPECT_EQ(AllLanguages::heroInfoHero.size(), 7u);
  // The first and last entries checked above would stay the same if an item in the middle were
  // lost, so the sizes are checked as well.
  EXPECT_EQ(AllLanguages::heroInfoHoverboard.size(), 10u);
  EXPECT_EQ(AllLanguages::otherNameItemBonus.size(), 5u);
  EXPECT_EQ(AllLanguages::otherInfoItemBonus.size(), 5u);
}

TEST(AllLanguages, TranslationsKeepTheColourTagsOfTheEnglishText) {
  for (const NamedTexts& t : AllTexts()) {
    const TagScan english = ScanColourTags(t.texts.front());
    // The English text is the yardstick for the rest of the loop, so its own tags must be sound
    // before anything is compared with it.
    ASSERT_EQ(english.error, "") << t.name;
    for (size_t i = 1; i < t.texts.size(); ++i) {
      const TagScan scan = ScanColourTags(t.texts[i]);
      EXPECT_EQ(scan.error, "") << t.name << " language " << i << ": " << t.texts[i];
      // Compares colours by name and in order, so a translation that swaps an orange part with a
      // green one fails even though its tags nest properly.
      EXPECT_EQ(scan.colours, english.colours) << t.name << " language " << i << ": " << t.texts[i];
    }
  }
}

TEST(AllLanguages, TranslationsKeepLineBreaksAndNumbers) {
  // Cards show one fact per line and boxes are sized for the English line count; digits are
  // prices, sizes and ages whatever the decimal separator.
  for (const NamedTexts& t : AllTexts()) {
    const std::string& english = t.texts.front();
    for (size_t i = 1; i < t.texts.size(); ++i) {
      EXPECT_EQ(std::count(t.texts[i].begin(), t.texts[i].end(), '\n'), std::count(english.begin(), english.end(), '\n'))
          << t.name << " language " << i << ": " << t.texts[i];
      // Order counts as well as value. Max's card gives "1414545" from 14, 145 and 45, and a
      // translation listing weight before height would give "1445145".
      EXPECT_EQ(Digits(t.texts[i]), Digits(english)) << t.name << " language " << i << ": " << t.texts[i];
    }
  }
}

// The '?' marks where the number of wins belongs. Exactly one is required, so a translation may
// not add a question mark of its own, and a full-width one does not count.
TEST(AllLanguages, WinCountPlaceholderSurvivesInEveryLanguage) {
  for (const std::string& entry : AllLanguages::playWinXTimes)
    EXPECT_EQ(std::count(entry.begin(), entry.end(), '?'), 1) << entry;
}

TEST(AllLanguages, NamesStayUntranslated) {
  const char* const names[] = {"Zelvoran",   "Facebook",    "Stela",          "Outspace SL",    "Max",
                               "Stella",     "Tadita",      "Akio",           "Runubis",        "Rock Star",
                               "Kiki",       "Tourister 2000", "Splitex G Force", "Speedster",   "Impedus Magnus",
                               "Hunny Bunny", "Rock Guitar", "Gold Wings of Horus", "Kareta",    "Turbo GX Sport"};
  for (const NamedTexts& t : Messages())
    for (const char* name : names) {
      // A name is demanded only where the English text has it, so a name found in no English text
      // is passed over silently.
      if (!ContainsName(t.texts.front(), name)) continue;
      for (size_t i = 1; i < t.texts.size(); ++i)
        EXPECT_TRUE(ContainsName(t.texts[i], name)) << name << " in " << t.name << " language " << i << ": " << t.texts[i];
    }
}

}  // namespace
}  // namespace zv
