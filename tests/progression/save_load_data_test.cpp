/*
 * Checks the scrambling of saved values and the store built on it. Scrambling moves each character
 * forward in a 67-character alphabet by the position of the matching key character, wrapping at
 * the end, and unscrambling moves it back. A verified save keeps the plain value under its key and
 * the scrambled one under the key plus "mh", and a verified load gives an empty string when the
 * two do not agree. Close() drops the open store and the next access opens it again, which is how
 * the tests stand in for a restart.
 */
#include "progression/save_load_data.h"

#include <gtest/gtest.h>

#include "save_fixture.h"

namespace zv {
namespace {

using testing_support::SaveFixture;
using testing_support::WriteFile;

// Alphabet positions: '0'..'9' 0-9, 'a'..'z' 10-35, 'A'..'Z' 36-61, then '-' 62, ';' 63,
// '.' 64, '_' 65, ',' 66.
TEST(Vigenere, AlphabetHoldsTheCharactersSavedValuesUse) {
  // 10 digits, 26 small and 26 capital letters and 5 signs. The size is also where positions wrap,
  // so changing it would alter the companions of saved values.
  EXPECT_EQ(SaveLoadData::banKyTu.size(), 67u);
  for (char c : std::string("09azAZ-;"))
    EXPECT_NE(SaveLoadData::banKyTu.find(c), std::string_view::npos) << c;
  // A key character without a position would move the later key positions forward, as the next
  // test shows.
  for (char c : std::string(SaveLoadData::kInitialKey))
    EXPECT_NE(SaveLoadData::banKyTu.find(c), std::string_view::npos) << "initial key char " << c;
}

TEST(Vigenere, KeyPositions) {
  struct Case {
    std::string label;
    std::string text;
    std::string key;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"text of 12, key of 5: key chars 0..4, 0..4, 0, 1", "abcdefghijkl", "12345", {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}},
      {"key longer than the text", "ab", "zyxw", {35, 34}},
      {"key as long as the text", "abc", "a-;", {10, 62, 63}},
      // "a b" written out to 4 is "a ba"; the space has no position, so the later ones move
      // forward and the last entry stays 0.
      {"key character outside the alphabet", "wxyz", "a b", {10, 11, 10, 0}},
      {"empty text", "", "12345", {}},
      {"empty key", "abc", "", {0, 0, 0}},
  };
  // The result has one entry for each text character: a short key repeats, and a long one is cut,
  // so "ab" uses only the first two characters of "zyxw".
  for (const Case& c : cases) EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa(c.text, c.key), c.expected) << c.label;
}

TEST(Vigenere, KnownVectors) {
  struct Case {
    std::string plain;
    std::string key;
    std::string scrambled;
  };
  // '0' has position 0, so a text of zeros scrambles to the key itself.
  const Case cases[] = {
      {"000", "abc", "abc"},
      // 1+1, 63+2, 1+3, 63+4 wraps to 0, 2+5, 0+1, 0+2, 0+3.
      {"1;1;2000", "12345", "2_407123"},
      // 61+35 = 96 -> 29 't'; 66+35 = 101 -> 34 'y'.
      {"Z,", "zz", "ty"},
      {"-2500", "f00dc", "a25dc"},
      {"", "f00dc", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveLoadData::MaHoaVigenere(c.plain, c.key), c.scrambled) << c.plain;
    EXPECT_EQ(SaveLoadData::GiaiMaVigenere(c.scrambled, c.key), c.plain) << c.scrambled;
  }
}

TEST(Vigenere, RoundTripsShorterEqualAndLongerThanTheKey) {
  const std::string key = "f00dc";
  // With a key of 5, the texts have 1, 4, 5, 11 and 67 characters. The last holds each alphabet
  // character once, so all of them make the round trip.
  for (const std::string text : {"7", "1;1;", "Room5", "001;003;002", "abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789.,;"}) {
    const std::string scrambled = SaveLoadData::MaHoaVigenere(text, key);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(SaveLoadData::GiaiMaVigenere(scrambled, key), text);
  }
  // A pair of functions that changed nothing would pass the loop above, so this shows that the
  // text is altered.
  EXPECT_NE(SaveLoadData::MaHoaVigenere("001;003;002", key), "001;003;002");
}

TEST(Vigenere, CharactersOutsideTheAlphabetPassThroughAndKeepTheirKeyPosition) {
  // '1'+10 'b', '2'+11 'd', ' ' kept (its key position 12 is used up), '3'+13 'g', '4'+14 'i'.
  EXPECT_EQ(SaveLoadData::MaHoaVigenere("12 34", "abcde"), "bd gi");
  EXPECT_EQ(SaveLoadData::GiaiMaVigenere("bd gi", "abcde"), "12 34");
  // The accented letter takes more than one byte in UTF-8. None of those bytes is in the alphabet,
  // so they must come back unchanged.
  const std::string typed = "Ana María: 2 wins";
  EXPECT_EQ(SaveLoadData::GiaiMaVigenere(SaveLoadData::MaHoaVigenere(typed, "f00dc"), "f00dc"), typed);
}

class StoreTest : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // The base SetUp leaves the built-in key in place, so these tests switch to the device's key
    // before saving.
    SaveLoadData::SetKeyFromDeviceId(Device::Id());
  }
};

TEST_F(StoreTest, KeyIsTheFirstFiveCharactersOfTheDeviceId) {
  EXPECT_EQ(SaveLoadData::khoaBiMat, kDeviceKey);
  SaveLoadData::SetKeyFromDeviceId("");
  EXPECT_EQ(SaveLoadData::khoaBiMat, kDeviceKey) << "no identifier keeps the key";
  // An identifier shorter than five characters is used whole.
  SaveLoadData::SetKeyFromDeviceId("ab1");
  EXPECT_EQ(SaveLoadData::khoaBiMat, "ab1");
}

TEST_F(StoreTest, SavedValuesSurviveARestart) {
  SaveLoadData::SaveData("SaveCoin", "1234", true);
  SaveLoadData::SaveData("Plain", "x y", false);
  EXPECT_EQ(Plain("SaveCoinmh"), SaveLoadData::MaHoaVigenere("1234", kDeviceKey));
  EXPECT_FALSE(Prefs().HasKey("Plainmh"));

  // No test line calls Save(), so the values must have reached the file by the time the store is
  // closed.
  SaveLoadData::Close();
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "1234");
  EXPECT_EQ(SaveLoadData::LoadData("Plain", false), "x y");
  EXPECT_EQ(SaveLoadData::LoadData("Plain", true), "") << "no companion: absent when verifying";
}

TEST_F(StoreTest, VerificationFailuresReadAsEmpty) {
  SaveLoadData::SaveData("SaveCoin", "1234", true);
  SaveLoadData::SaveData("SaveKey", "3", true);
  // An empty value has an empty companion, which a verified load cannot tell from a missing one.
  SaveLoadData::SaveData("SaveEmpty", "", true);

  // Writing through Prefs() goes around SaveData, so the companion still belongs to "1234".
  Prefs().SetString("SaveCoin", "99999");  // edited by hand, companion untouched
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", false), "99999");
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "3") << "only the edited key is lost";
  EXPECT_EQ(SaveLoadData::LoadData("SaveEmpty", true), "") << "an empty companion counts as missing";
  EXPECT_EQ(SaveLoadData::LoadData("Nothing", true), "");

  // Under "f00dc" the companion of "3" is 'i', 3 + 15 = 18. With '9' as key character, position 18
  // goes back to 9 and not 3, so the pair no longer agrees.
  SaveLoadData::khoaBiMat = "99999";  // the same file on another device
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "");
}

TEST_F(StoreTest, ValuesWithCharactersOutsideTheAlphabetNowSurvive) {
  // A character lost in scrambling would make the verified load return an empty string, not just a
  // damaged name.
  SaveLoadData::SaveData("NetworkNamePlay", "Ana María", true);
  SaveLoadData::Close();
  EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "Ana María");
}

TEST_F(StoreTest, SavesWrittenInTheOriginalFormStillVerify) {
  // Companions as the first version of the scrambling wrote them, worked out by hand with this
  // device's key "f00dc" (positions 15, 0, 0, 13, 12):
  //   "-2500":      '-' 62+15 wraps to 10 'a', '2', '5', '0'+13 'd', '0'+12 'c'
  //   "23;12;2026": '2'+15 'h', '3', ';', '1'+13 'e', '2'+12 'e', ';' 63+15 wraps to 11 'b',
  //                 '2', '0', '2'+13 'f', '6'+12 'i'
  //   "001;003":    '0'+15 'f', '0', '1', ';' 63+13 wraps to 9 '9', '0'+12 'c', '0'+15 'f', '3'
  struct Case {
    std::string key;
    std::string plain;
    std::string companion;
  };
  const Case cases[] = {
      {"SavePointRunTerrain", "-2500", "a25dc"},
      {"SaveOldDay", "23;12;2026", "h3;eeb20fi"},
      {"SaveHeroUnlock", "001;003", "f019cf3"},
  };
  for (const Case& c : cases) {
    // Both entries are written directly, so loading is checked against fixed text and not against
    // what the current scrambling produces.
    Prefs().SetString(c.key, c.plain);
    Prefs().SetString(c.key + "mh", c.companion);
  }
  ASSERT_TRUE(Prefs().Save());
  SaveLoadData::Close();
  for (const Case& c : cases) {
    EXPECT_EQ(SaveLoadData::LoadData(c.key, true), c.plain) << c.key;
    EXPECT_EQ(SaveLoadData::MaHoaVigenere(c.plain, kDeviceKey), c.companion) << "saving writes the same form";
  }
}

TEST_F(StoreTest, DeleteVarRemovesBothCopiesAndDeleteAllEverything) {
  SaveLoadData::SaveData("SaveCoin", "5", true);
  SaveLoadData::SaveData("SaveKey", "6", true);
  // This entry has no companion and was not written by SaveData, which shows that DeleteAllVar
  // clears more than the verified pairs.
  Prefs().SetInt("SaveVersionCode", 2);
  SaveLoadData::DeleteVar("SaveCoin");
  EXPECT_FALSE(Prefs().HasKey("SaveCoin"));
  EXPECT_FALSE(Prefs().HasKey("SaveCoinmh"));
  EXPECT_TRUE(Prefs().HasKey("SaveKeymh"));

  SaveLoadData::Close();  // the delete reached the disk
  EXPECT_FALSE(Prefs().HasKey("SaveCoin"));

  SaveLoadData::DeleteAllVar("ignored");
  SaveLoadData::Close();
  for (const char* key : {"SaveKey", "SaveKeymh", "SaveVersionCode"}) EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

TEST_F(StoreTest, DamagedStoreFileStartsFromDefaultsWithALogLine) {
  SaveLoadData::SaveData("SaveCoin", "5", true);
  SaveLoadData::Close();
  // Written while the store is closed, so the next access is the one that finds the damage and
  // logs it.
  WriteFile(dir / SaveLoadData::kStoreFileName, "this is not a preferences file at all, just some text.......");

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("save data:"), std::string::npos) << log;

  SaveLoadData::SaveData("SaveCoin", "7", true);  // the fresh store works and persists
  SaveLoadData::Close();
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "7");
}

TEST_F(StoreTest, UnopenableStoreKeepsProgressForTheSession) {
  // The data directory is a file: nothing can be created inside it.
  WriteFile(dir / "not-a-dir", "x");
  Device::Set(dir / "not-a-dir", kDeviceId);
  // Closing makes the next access open the store again, now at the path that cannot hold one. That
  // happens in the SaveData call below, inside the captured output.
  SaveLoadData::Close();

  ::testing::internal::CaptureStderr();
  SaveLoadData::SaveData("SaveCoin", "9", true);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("save data:"), std::string::npos) << log;
  // The store is not closed in between, since this value lives only in memory.
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "9");
}

}  // namespace
}  // namespace zv
