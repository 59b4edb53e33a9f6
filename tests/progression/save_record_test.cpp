/*
 * Checks that the game state kept in the static fields of Modules survives a restart through the
 * store behind SaveLoadData. A typical test runs Start(), changes some fields, calls their Save
 * functions, then runs Restart() and compares the fields with what was set. Stored text is read
 * through Plain() or LoadData() and raw entries through Prefs(), so a test can tell what reached
 * the store from what is merely in memory. The faked clock and the build's version number decide
 * what a start resets. A save has to come before the restart it is meant to survive.
 */
#include <gtest/gtest.h>

#include <optional>

#include "online/player_name.h"
#include "platform/device/device.h"
#include "progression/my_script.h"
#include "save_fixture.h"

namespace zv {
namespace {

using testing_support::SaveFixture;
using testing_support::WriteFile;

class SaveRecord : public SaveFixture {
 protected:
  // A start of a build with another save-format version.
  void RestartAsVersion(int version) {
    // The version is set before Start(), because the start is where it is compared with the stored
    // SaveVersionCode and old track keys are dropped.
    FreshProcess();
    Modules::versionCode = version;
    Start();
  }
};

// Expects Start() to have run already. Two tests share this list, so an absent store and an
// unreadable one must lead to the same values.
void ExpectFirstStartValues() {
  EXPECT_FLOAT_EQ(Modules::totalScore, 100.0f);
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::totalSkis, 5);
  EXPECT_EQ(Modules::totalHeadStart, 3);
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_EQ(Modules::codeHeroUse, "001");
  EXPECT_EQ(Modules::codeSkisUse, "001");
  EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
  EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
  // The levels are copied into the list, so a failure shows the wrong number but not which of the
  // six upgrades it belongs to.
  for (int level : {Modules::levelUpgradePower, Modules::levelUpgradeMagnet, Modules::levelUpgradeRocket,
                    Modules::levelUpgradeXPoint, Modules::levelUpgradeCable, Modules::levelUpgradeSkis})
    EXPECT_EQ(level, 0);
  EXPECT_EQ(Modules::volumeBackground, 1);
  EXPECT_EQ(Modules::volumeAction, 1);
  EXPECT_EQ(Modules::valueSensitivity, 60);
  EXPECT_EQ(Modules::countryEnemy, 1);
  EXPECT_EQ(Modules::curvedWorld, 1);
  EXPECT_EQ(Modules::clickRate, 0);
  EXPECT_EQ(Modules::coinMaxInvite, 5000);
  EXPECT_EQ(Modules::gameGuide, "YES");
  EXPECT_TRUE(Modules::newMissions);
  EXPECT_TRUE(Modules::newChallenge);
  EXPECT_EQ(Modules::indexLanguage, 0);
  EXPECT_EQ(Modules::fbName, PlayerName::FromDeviceId(Device::Id())) << "a name made from the device id";
  // The name may depend on the device id but must not spell it out.
  EXPECT_EQ(Modules::fbName.find(Device::Id()), std::string::npos);
  EXPECT_EQ(Modules::bonusFacebook, "No");
  EXPECT_EQ(Modules::indexTypeTerrain, 0);
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 0.0f);
  EXPECT_EQ(Modules::listCodeTerrain, "");
  EXPECT_EQ(Modules::dataMissionsUse, "");
  EXPECT_EQ(Modules::bonusFirst + Modules::bonusWin + Modules::totalWin, 0);
}

TEST_F(SaveRecord, FirstStartOnACleanStore) {
  Start();
  ExpectFirstStartValues();
  // The start itself writes today's date and the build's version, which gives the next start
  // something to compare with.
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "23;12;2026");
  EXPECT_EQ(Prefs().GetInt("SaveVersionCode", 0), 2);
  // A generated name is used but not saved.
  ASSERT_EQ(Modules::namePlayOnline.rfind("Play", 0), 0u) << Modules::namePlayOnline;
  // The ASSERT above guarantees the four letters of "Play", so substr(4) cannot throw; "Play42"
  // would give 42.
  const int n = Modules::IntParseFast(Modules::namePlayOnline.substr(4));
  EXPECT_TRUE(n >= 0 && n <= 999) << Modules::namePlayOnline;
  EXPECT_EQ(Modules::nameRoomOnline.rfind("Room", 0), 0u) << Modules::nameRoomOnline;
  EXPECT_FALSE(Prefs().HasKey("NetworkNamePlay"));
}

TEST_F(SaveRecord, DamagedStoreFileStartsFromDefaults) {
  Start();
  // A saved 400 makes the later check for 0 coins meaningful: it can come only from the reset, not
  // from a store that was empty anyway.
  Modules::totalCoin = 400;
  Modules::SaveCoin();
  // The store is closed before its file is replaced, so that the junk is not written underneath an
  // open store.
  SaveLoadData::Close();
  WriteFile(dir / SaveLoadData::kStoreFileName, std::string(4096, '\x7f'));

  ::testing::internal::CaptureStderr();
  // The capture spans just the restart, which must report the damage under the "save data:" prefix
  // and still go on to a working start.
  Restart();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("save data:"), std::string::npos) << log;
  ExpectFirstStartValues();
}

TEST_F(SaveRecord, EverySavedValueComesBack) {
  Start();
  // Each value set here differs from the one ExpectFirstStartValues() checks for the same field,
  // so a value that is not saved or not loaded shows up as its default. The six upgrade levels
  // also differ from each other, which exposes two swapped keys. The score has a fraction on
  // purpose: it is stored as a whole number and comes back as 1235.
  Modules::totalScore = 1234.6f;
  Modules::totalCoin = 987;
  Modules::totalKey = 12;
  Modules::totalSkis = 0;
  Modules::totalHeadStart = 10;
  Modules::totalScoreBooster = 7;
  Modules::codeHeroUse = "004";
  Modules::codeSkisUse = "003";
  Modules::levelUpgradeRocket = 1;
  Modules::levelUpgradePower = 2;
  Modules::levelUpgradeMagnet = 3;
  Modules::levelUpgradeXPoint = 4;
  Modules::levelUpgradeCable = 5;
  Modules::levelUpgradeSkis = 10;
  Modules::listHeroUnlock = {"001", "003", "002"};
  Modules::listSkisUnlock = {"001", "", "005"};
  Modules::bonusFacebook = "Yes";
  Modules::indexLanguage = 10;
  Modules::volumeBackground = 0;
  Modules::volumeAction = 0;
  Modules::reducedEffect = 1;
  Modules::valueSensitivity = 85;
  Modules::countryEnemy = 0;
  Modules::curvedWorld = 0;
  Modules::clickRate = 1;
  Modules::coinMaxInvite = 1200;
  Modules::indexTypeTerrain = 2;
  Modules::indexRunTerrain = 14;
  Modules::listCodeTerrain = "A01;B07;C02";
  Modules::gameGuide = "NO";
  Modules::dataMissionsUse = "m;3;20;1;300";
  Modules::dataChallengeUse = "c;ZELVORAN;1;2";
  Modules::dataMissionsOld = "m;1;5;0;100";
  Modules::dataChallengeOld = "c;RUN;0;5";
  Modules::namePlayOnline = "Runner42";
  Modules::nameRoomOnline = "Room7";
  Modules::bonusFirst = 1;
  Modules::totalWin = 4;
  // The braces need one common type, so each Save function listed must have the same signature. A
  // new saved field needs three additions: a value above, its function here and a check after the
  // restart.
  for (auto save : {Modules::SaveScore, Modules::SaveCoin, Modules::SaveKey, Modules::SaveSkis, Modules::SaveHeadStart,
                    Modules::SaveScoreBooster, Modules::SaveBodyHero, Modules::SaveSkisHero, Modules::SaveLevelRocket,
                    Modules::SaveLevelPower, Modules::SaveLevelMagnet, Modules::SaveLevelXPoint, Modules::SaveLevelCable,
                    Modules::SaveLevelSkis, Modules::SaveListHeroUnlock, Modules::SaveListSkisUnlock, Modules::SaveBonusFacebook,
                    Modules::SaveSettingValue, Modules::SaveRateGame, Modules::SaveCheckInviteFB, Modules::SaveIndexTypeTerrain,
                    Modules::SaveIndexRunTerrain, Modules::SaveCodeRunTerrain, Modules::SaveGameGuide, Modules::SaveDataMissions,
                    Modules::SaveDataChallenge, Modules::SaveDataMissionsOld, Modules::SaveDataChallengeOld,
                    Modules::SaveNetworkNamePlay, Modules::SaveNetworkNameRoom, Modules::SaveBonusWinFirst})
    save();
  EXPECT_EQ(Plain("SaveScore"), "1235");
  EXPECT_EQ(Plain("SaveHeroUnlock"), "001;003;002");
  // The language is stored by its short code and not by its index, so index 10 becomes "VN" and
  // the load has to look the code up again.
  EXPECT_EQ(Plain("SaveSetLanguage"), "VN");
  // Three counters share one entry in the order bonusFirst, bonusWin, totalWin; bonusWin was not
  // set above and stays 0.
  EXPECT_EQ(Plain("SaveBonusWinFirst"), "1;0;4");

  // The day must not change here, because a start on a new day puts coinMaxInvite back to 5000 and
  // the check for 1200 would fail.
  clock.Advance(3600);  // same day
  Restart();
  EXPECT_FLOAT_EQ(Modules::totalScore, 1235.0f);
  EXPECT_EQ(Modules::totalCoin, 987);
  EXPECT_EQ(Modules::totalKey, 12);
  EXPECT_EQ(Modules::totalSkis, 0);
  EXPECT_EQ(Modules::totalHeadStart, 10);
  EXPECT_EQ(Modules::totalScoreBooster, 7);
  EXPECT_EQ(Modules::codeHeroUse, "004");
  EXPECT_EQ(Modules::codeSkisUse, "003");
  EXPECT_EQ(Modules::levelUpgradeRocket, 1);
  EXPECT_EQ(Modules::levelUpgradePower, 2);
  EXPECT_EQ(Modules::levelUpgradeMagnet, 3);
  EXPECT_EQ(Modules::levelUpgradeXPoint, 4);
  EXPECT_EQ(Modules::levelUpgradeCable, 5);
  EXPECT_EQ(Modules::levelUpgradeSkis, 10);
  EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "003", "002"}));
  EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"001", "", "005"})) << "empty pieces are kept";
  EXPECT_EQ(Modules::bonusFacebook, "Yes");
  EXPECT_EQ(Modules::indexLanguage, 10);
  EXPECT_EQ(Modules::volumeBackground, 0);
  EXPECT_EQ(Modules::volumeAction, 0);
  EXPECT_EQ(Modules::reducedEffect, 1);
  EXPECT_EQ(Modules::valueSensitivity, 85);
  EXPECT_EQ(Modules::countryEnemy, 0);
  EXPECT_EQ(Modules::curvedWorld, 0);
  EXPECT_EQ(Modules::clickRate, 1);
  EXPECT_EQ(Modules::coinMaxInvite, 1200);
  EXPECT_EQ(Modules::indexTypeTerrain, 2);
  EXPECT_EQ(Modules::indexRunTerrain, 14);
  EXPECT_EQ(Modules::listCodeTerrain, "A01;B07;C02");
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_EQ(Modules::dataMissionsUse, "m;3;20;1;300");
  EXPECT_EQ(Modules::dataChallengeUse, "c;ZELVORAN;1;2");
  EXPECT_EQ(Modules::dataMissionsOld, "m;1;5;0;100");
  EXPECT_EQ(Modules::dataChallengeOld, "c;RUN;0;5");
  EXPECT_EQ(Modules::namePlayOnline, "Runner42");
  EXPECT_EQ(Modules::nameRoomOnline, "Room7");
  EXPECT_EQ(Modules::bonusFirst, 1);
  EXPECT_EQ(Modules::bonusWin, 0);
  EXPECT_EQ(Modules::totalWin, 4);
}

TEST_F(SaveRecord, ScoreIsRoundedHalfToEven) {
  Start();
  struct Case {
    float score;
    const char* stored;
  };
  // 2.5 and 3.5 are exact in binary, so they are true ties and go to the even neighbours 2 and 4.
  // Rounding halves up would store "3" for the first. 99.49 shows ordinary rounding down, and 100
  // that no decimal point is written.
  for (const Case& c : {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{99.49f, "99"}, Case{100.0f, "100"}}) {
    Modules::totalScore = c.score;
    Modules::SaveScore();
    EXPECT_EQ(Plain("SaveScore"), c.stored) << c.score;
  }
}

TEST_F(SaveRecord, TrackPositionsKeepTheirSign) {
  Start();
  struct Case {
    float value;
    const char* stored;
    float readBack;
  };
  // Positions are stored as whole thousandths: -130.125 becomes "-130125" and is divided back on
  // load. Anything under half a thousandth is lost, so 0.0004 gives 0.4 and is stored as "0"; the
  // negative twin must give "0" too, not "-0".
  const Case cases[] = {
      {-2.5f, "-2500", -2.5f}, {0.0004f, "0", 0.0f}, {-0.0004f, "0", 0.0f}, {7.25f, "7250", 7.25f}, {-130.125f, "-130125", -130.125f},
  };
  for (const Case& c : cases) {
    Modules::pointRunTerrain = c.value;
    // The hero's position gets the opposite sign, so both entries are tested with both signs and a
    // mix-up between the two keys would be noticed.
    Modules::pointHeroTerrain = -c.value;
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    EXPECT_EQ(Plain("SavePointRunTerrain"), c.stored) << c.value;
    Restart();
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, c.readBack) << c.value;
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, -c.readBack) << c.value;
  }
}

TEST_F(SaveRecord, EditedValueResetsOnlyThatKey) {
  Start();
  Modules::totalCoin = 50;
  Modules::totalKey = 4;
  Modules::SaveCoin();
  Modules::SaveKey();
  // Writing through Prefs() bypasses SaveLoadData, so the entry is not in the form SaveCoin()
  // would have left. The load must reject it and fall back to 0 rather than 999999, while the 4
  // keys stored beside it remain.
  Prefs().SetString("SaveCoin", "999999");
  ASSERT_TRUE(Prefs().Save());

  Restart();
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::totalKey, 4);
}

TEST_F(SaveRecord, NewDayCheck) {
  Start();
  Modules::coinMaxInvite = 100;
  Modules::SaveCheckInviteFB();

  // The fixture's clock starts at 10:00, so 13 hours more is still the 23rd and nothing daily may
  // reset, including the lowered invite limit of 100.
  clock.Advance(13 * 3600.0);  // 23:00 the same day
  Restart();
  EXPECT_FALSE(Modules::newMissions);
  EXPECT_FALSE(Modules::newChallenge);
  EXPECT_EQ(Modules::coinMaxInvite, 100);
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "23;12;2026");

  clock.Advance(2 * 3600.0);  // 01:00 the next day
  Restart();
  EXPECT_TRUE(Modules::newMissions);
  EXPECT_TRUE(Modules::newChallenge);
  EXPECT_EQ(Modules::coinMaxInvite, 5000);
  // The reset limit is written to the store as well as to memory; otherwise the next start on the
  // same day would load the old 100 again.
  EXPECT_EQ(SaveLoadData::LoadData("SaveCheckInviteFB", true), "5000");
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "24;12;2026");

  // The same day number in another month is another day.
  clock.Set(*DateTime::Make(2027, 1, 24, 9));
  Restart();
  EXPECT_TRUE(Modules::newMissions);
  // The date has no leading zeros: January is "1", not "01". The comparison covers the whole text,
  // so the stored form must stay the same between starts.
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "24;1;2027");
}

TEST_F(SaveRecord, NewVersionDropsTheTrackResumePointOnce) {
  // Fills and saves a full resume point. It runs twice, once before the version change and once
  // after, so the second start can show that the deletion is not repeated.
  const auto saveTrack = [] {
    Modules::indexTypeTerrain = 3;
    Modules::indexRunTerrain = 9;
    Modules::pointRunTerrain = -12.5f;
    Modules::pointHeroTerrain = 4.0f;
    Modules::listCodeTerrain = "A01;A02";
    Modules::SaveIndexTypeTerrain();
    Modules::SaveIndexRunTerrain();
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    Modules::SaveCodeRunTerrain();
  };
  Start();
  saveTrack();
  Restart();
  EXPECT_EQ(Modules::indexRunTerrain, 9) << "the same build keeps the resume point";

  RestartAsVersion(3);
  EXPECT_EQ(Prefs().GetInt("SaveVersionCode", 0), 3);
  for (const char* key : {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"}) {
    EXPECT_FALSE(Prefs().HasKey(key)) << key;
    // The entry under the same name plus "mh" has to go together with the value, so that half of a
    // pair does not stay behind.
    EXPECT_FALSE(Prefs().HasKey(std::string(key) + "mh")) << key;
  }
  EXPECT_EQ(Modules::indexTypeTerrain, 0);
  EXPECT_EQ(Modules::indexRunTerrain, 0);
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 0.0f);
  EXPECT_EQ(Modules::listCodeTerrain, "");
  EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 4.0f) << "the hero's height is kept";

  saveTrack();
  // The stored version is already 3, so this start sees no change and must leave the freshly saved
  // track alone.
  RestartAsVersion(3);
  EXPECT_EQ(Modules::indexRunTerrain, 9) << "the start after the update deletes nothing";
  EXPECT_EQ(Modules::listCodeTerrain, "A01;A02");
}

TEST_F(SaveRecord, LanguageChoice) {
  struct Case {
    const char* label;
    const char* systemLanguage;
    std::optional<std::string> savedCheck;  // "SaveCheckLanguage"
    std::optional<std::string> savedLanguage;  // "SaveSetLanguage"
    int unsupported;  // index marked unsupported, -1 for none
    int expectedIndex;
    std::string expectedCheck;  // stored "SaveCheckLanguage" after the start, "" when not stored
  };
  // How the rows follow from the rules: an English device skips detection and takes the saved
  // code, or index 0 if that is absent, unknown or unsupported. Another recognised language wins
  // over the saved code unless "SaveCheckLanguage" is already "0", the mark left by an earlier
  // detection. If the detected language is unsupported, the saved code is used and no mark is
  // written, as with French at index 2 and "KR" giving 8.
  const Case cases[] = {
      {"English device never detects", "English", std::nullopt, std::nullopt, -1, 0, ""},
      {"English device uses the saved choice", "English", "1", "RU", -1, 1, "1"},
      {"detected language on a first start", "French", std::nullopt, std::nullopt, -1, 2, "0"},
      {"detection wins over the saved choice", "Spanish", "1", "RU", -1, 4, "0"},
      {"Catalan reads as Spanish", "Catalan", std::nullopt, std::nullopt, -1, 4, "0"},
      {"detection happens only once", "French", "0", "RU", -1, 1, "0"},
      {"unidentified language", "Unknown", std::nullopt, "JP", -1, 7, ""},
      {"saved code not in the list", "English", std::nullopt, "XX", -1, 0, ""},
      {"unsupported detected language", "French", std::nullopt, "KR", 2, 8, ""},
      {"unsupported saved language keeps the index", "English", std::nullopt, "KR", 8, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty store: it is closed first, then its file is deleted and the
    // process state reset, so no mark from the row before can leak in.
    SaveLoadData::Close();
    std::filesystem::remove(dir / SaveLoadData::kStoreFileName);
    FreshProcess();
    // The case saves its values ahead of Start(), so the key made from the device id has to be set
    // by hand first.
    SaveLoadData::SetKeyFromDeviceId(kDeviceId);
    if (c.savedCheck) SaveLoadData::SaveData("SaveCheckLanguage", *c.savedCheck, true);
    if (c.savedLanguage) SaveLoadData::SaveData("SaveSetLanguage", *c.savedLanguage, true);
    if (c.unsupported >= 0) LanguageList::listSupport[static_cast<size_t>(c.unsupported)] = false;

    Start(Language(c.systemLanguage));
    EXPECT_EQ(Modules::indexLanguage, c.expectedIndex);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCheckLanguage", true), c.expectedCheck);
    // After a detection the language's code must be stored along with the mark, since the next
    // start no longer detects and relies on the saved code.
    if (c.expectedCheck == "0") {
      EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), LanguageList::listLangShort[static_cast<size_t>(c.expectedIndex)]);
    }
  }
}

TEST_F(SaveRecord, LateLanguageDetectionKeepsTheOtherSettings) {
  // An English start does not detect, so the detection is still open when the phone changes to
  // German. It then has to store a language without writing default values over the volume,
  // sensitivity and world settings saved here.
  Start(Language("English"));
  Modules::volumeBackground = 0;
  Modules::valueSensitivity = 80;
  Modules::curvedWorld = 0;
  Modules::SaveSettingValue();

  // The player switches the phone to German; the game picks German up at the next start.
  Restart(Language("German"));
  EXPECT_EQ(Modules::indexLanguage, 3);
  EXPECT_EQ(Modules::volumeBackground, 0);
  EXPECT_EQ(Modules::valueSensitivity, 80);
  EXPECT_EQ(Modules::curvedWorld, 0);

  Restart(Language("German"));
  EXPECT_EQ(Modules::indexLanguage, 3);
  EXPECT_EQ(Modules::volumeBackground, 0) << "the stored settings were not overwritten either";
  EXPECT_EQ(Modules::valueSensitivity, 80);
}

TEST_F(SaveRecord, OnlineNames) {
  Start();
  Modules::namePlayOnline = "Ana María";  // outside the scrambling alphabet: space and accent
  Modules::SaveNetworkNamePlay();
  Restart();
  EXPECT_EQ(Modules::namePlayOnline, "AnaMaría") << "kept across the restart, spaces removed";
}

TEST_F(SaveRecord, KnownPlayerNameIsKept) {
  // Set before Start(), so the start finds a name and must not replace it with the one made from
  // the device id.
  Modules::fbName = "Kim";
  Start();
  EXPECT_EQ(Modules::fbName, "Kim");
}

TEST_F(SaveRecord, DateTimeStamps) {
  Modules::SaveNewDateTime("GetSkis");
  // A stamp is spread over separate integer entries, one per date part, named by the prefix plus
  // the part.
  EXPECT_EQ(Prefs().GetInt("GetSkisYear", 0), 2026);
  EXPECT_EQ(Prefs().GetInt("GetSkisHour", 0), 10);
  // Day, hour, minute and second all move, so reading the clock in place of the stamp would be
  // noticed. The store is then closed to make the load read it afresh.
  clock.Advance(90061);  // one day, one hour, one minute, one second later
  SaveLoadData::Close();
  EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), *DateTime::Make(2026, 12, 23, 10, 0, 0));
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), clock.Now()) << "a missing stamp reads as now";

  // The other parts of this stamp are still absent; a month of 13 must not produce a made-up date
  // either.
  Prefs().SetInt("GetKeyMonth", 13);
  EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), clock.Now()) << "a stamp that is no date reads as now";
}

TEST_F(SaveRecord, DayFunctions) {
  struct Case {
    DateTime date;
    int dayOfYear;
  };
  // 2026 has 365 days, so 23 December is 365 - 8 = 357. 2024 is a leap year: 1 March is 31 + 29 +
  // 1 = 61 and the last day is 366.
  for (const Case& c : {Case{*DateTime::Make(2026, 1, 1), 1}, Case{*DateTime::Make(2026, 12, 23), 357},
                        Case{*DateTime::Make(2024, 3, 1), 61}, Case{*DateTime::Make(2024, 12, 31), 366}}) {
    clock.Set(c.date);
    EXPECT_EQ(MyScript::getCurDay(), c.dayOfYear) << c.date.Format();
  }
  // -1 stands for a day that was not saved; it cannot be mistaken for a real day, which starts at
  // 1.
  EXPECT_EQ(MyScript::getSaveDay("isLife"), -1);
  MyScript::SaveDay("isLife", 45);
  SaveLoadData::Close();
  EXPECT_EQ(MyScript::getSaveDay("isLife"), 45);
}

}  // namespace
}  // namespace zv
