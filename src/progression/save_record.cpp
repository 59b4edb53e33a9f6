// The save record: which Modules fields persist, under which keys and in which text form, and
// how they are read back at start-up. Every save writes at once and flushes; nothing is saved
// at exit.
#include <cmath>
#include <string>
#include <vector>

#include "core/modules.h"
#include "localisation/country_codes.h"
#include "localisation/language_list.h"
#include "online/player_name.h"
#include "platform/device/device.h"
#include "platform/device/env_lookup.h"
#include "platform/device/random.h"
#include "progression/device_id_keeper.h"
#include "progression/effect_level.h"
#include "progression/save_load_data.h"

namespace zv {
namespace {

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long RoundHalfEven(double x) {
  // Flooring keeps diff within 0 to 1 for negatives too: -2.5 gives down = -3 and diff = 0.5, and
  // since -3 is odd it steps up to -2.
  const double down = std::floor(x);
  const double diff = x - down;
  long long r = static_cast<long long>(down);
  if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0))) ++r;
  return r;
}

// These helpers pass true for saving and loading alike, so both sides agree on the scrambled
// companion. A value written straight through Prefs() has none, and Load would report it as
// absent.
void Save(const std::string& key, const std::string& text) { SaveLoadData::SaveData(key, text, true); }
void SaveInt(const std::string& key, long long value) { Save(key, std::to_string(value)); }

// Missing, stored empty and failed verification all come back as the same empty string; callers
// cannot tell them apart.
std::string Load(const std::string& key) { return SaveLoadData::LoadData(key, true); }
// A value saved as empty therefore also turns into the fallback.
std::string LoadOr(const std::string& key, const std::string& fallback) {
  std::string text = Load(key);
  return text.empty() ? fallback : text;
}
// The fallback is text so that it takes the same parse as a stored value.
int LoadInt(const std::string& key, const std::string& fallback) { return Modules::IntParseFast(LoadOr(key, fallback)); }

// Split on ';' keeping empty pieces: "a;;b" is three pieces.
std::vector<std::string> Split(const std::string& text) {
  // The result has at least one piece: empty text gives a single empty piece, and "1;2;" gives
  // three, the last one empty.
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

// The inverse of Split as long as no element contains ';' itself. An empty list becomes empty
// text, which LoadOr later replaces with its fallback.
std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ';';
    out += list[i];
  }
  return out;
}

// A record with too few pieces is read as far as it goes: "4;2" yields 4, 2 and then 0.
int Piece(const std::vector<std::string>& pieces, size_t i) { return i < pieces.size() ? Modules::IntParseFast(pieces[i]) : 0; }

// Track positions are kept in thousandths; IntParseFast has no sign, so the sign is ours.
std::string PointText(float value) { return std::to_string(RoundHalfEven(static_cast<double>(value * 1000.0f))); }
// The sign is taken off before parsing and put back after the division: "-1250" is parsed as 1250,
// becomes 1.25 and returns as -1.25.
float ReadPoint(const std::string& key) {
  std::string text = LoadOr(key, "0");
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) std::erase(text, '-');
  const float value = static_cast<float>(Modules::IntParseFast(text)) / 1000.0f;
  return negative ? -value : value;
}

// LoadDataSave compares the pieces by position, so the order day, month, year must stay the same
// in both places.
std::string DayText(const DateTime& d) {
  return std::to_string(d.day) + ";" + std::to_string(d.month) + ";" + std::to_string(d.year);
}

// Spaces are removed before the test, so a name made only of spaces counts as none. The made-up
// name is not stored here; until one is saved, the next load draws a number again.
std::string OnlineName(const std::string& key, const char* prefix) {
  std::string name = Load(key);
  std::erase(name, ' ');
  if (name.empty()) name = prefix + std::to_string(Random::Global().Range(0, 1000));
  return name;
}

// The range test has to come before the lookup: a negative index cast to size_t would land far
// past the end of the list.
bool Supported(int index) {
  return index >= 0 && static_cast<size_t>(index) < LanguageList::listSupport.size() && LanguageList::listSupport[static_cast<size_t>(index)];
}

// The keys deleted together when the build changes. A key left out of this list, as
// SavePointHeroTerrain is, survives the change.
const char* const kTrackKeys[] = {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"};
// Suffixes added to the caller's key prefix. Their order must match the value arrays of
// SaveNewDateTime and LoadOldDateTime and the arguments of DateTime::Make.
const char* const kDateParts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

}  // namespace

// Only the source of the language differs here; a caller that already knows it can use the other
// overload and leave the environment out of it.
void Modules::LoadDataSave() { LoadDataSave(SystemLanguage::FromEnvironment(ProcessEnvironment())); }

// Fills the Modules fields from the store, each with a fallback for a value that is absent or
// fails verification. It writes as well: a newly detected language, a changed build code and a new
// day are stored on the way. The order matters, because later steps use fields that earlier ones
// have set, and the old track is deleted before the track is read.
void Modules::LoadDataSave(const SystemLanguage& systemLanguage) {
  // Before any read: every companion on this device is scrambled with the device's key.
  SaveLoadData::SetKeyFromDeviceId(Device::Id());
  DeviceIdKeeper::KeepWithSave(Device::Id());

  // The fallback is the score already in memory, rounded, so an absent record leaves it in place
  // instead of setting it to zero.
  totalScore = static_cast<float>(LoadInt("SaveScore", std::to_string(RoundHalfEven(totalScore))));

  // The fallbacks are a new player's starting stock, and also what a value that fails verification
  // returns to: 5 skis and 3 head starts, but no coins or keys.
  totalCoin = LoadInt("SaveCoin", "0");
  totalKey = LoadInt("SaveKey", "0");
  totalSkis = LoadInt("SaveSkis", "5");
  totalHeadStart = LoadInt("SaveHeadStart", "3");
  totalScoreBooster = LoadInt("SaveScoreBooster", "0");

  // "001" is also the fallback of both unlock lists below, so a fresh save uses a hero and skis
  // that it owns.
  codeHeroUse = LoadOr("SaveBodyHero", "001");
  codeSkisUse = LoadOr("SaveSkisHero", "001");

  levelUpgradeRocket = LoadInt("SaveLevelRocket", "0");
  levelUpgradePower = LoadInt("SaveLevelPower", "0");
  levelUpgradeMagnet = LoadInt("SaveLevelMagnet", "0");
  levelUpgradeXPoint = LoadInt("SaveLevelXPoint", "0");
  levelUpgradeCable = LoadInt("SaveLevelCable", "0");
  levelUpgradeSkis = LoadInt("SaveLevelSkis", "0");

  // The fallback must not be empty, or Split would return a list holding one empty code.
  listHeroUnlock = Split(LoadOr("SaveHeroUnlock", "001"));
  listSkisUnlock = Split(LoadOr("SaveSkisUnlock", "001"));

  bonusFacebook = LoadOr("SaveBonusFacebook", "No");

  // Language: the device's language once, while detection is still asked for; else the
  // saved choice.
  bool detected = false;
  // Absent means 1, so the first launch detects. A supported language turns the flag to 0 and
  // later launches use the saved choice; an unsupported one leaves it at 1, so detection is tried
  // again while the saved language, or EN, applies.
  autoCheckLang = LoadInt("SaveCheckLanguage", "1");
  if (autoCheckLang == 1) {
    const int index = LanguageList::IndexOfShort(CountryCodes::ToCountryCode(systemLanguage.name));
    if (Supported(index)) {
      indexLanguage = index;
      autoCheckLang = 0;
      SaveCheckLanguage();
      detected = true;
    }
  }
  if (!detected) {
    int index = LanguageList::IndexOfShort(LoadOr("SaveSetLanguage", "EN"));
    if (index < 0) index = 0;
    // An unsupported entry leaves indexLanguage as it was; the check further down turns a negative
    // leftover into 0.
    if (Supported(index)) indexLanguage = index;
  }
  if (indexLanguage < 0) indexLanguage = 0;

  // The boards' name for this player: the one picked, else one made from the device id.
  if (fbName == "Null") fbName = PlayerName::Load(Device::Id());

  volumeBackground = LoadInt("SaveSetVolumeBG", "1");
  volumeAction = LoadInt("SaveSetVolumeAT", "1");
  // Read without a fallback because OfLaunch is also told whether a choice was saved at all: a
  // stored "0" is a choice, an empty text is not.
  const std::string effect = Load("SaveReducedEffect");
  reducedEffect = EffectLevel::OfLaunch(Modules::IntParseFast(effect), !effect.empty());
  valueSensitivity = LoadInt("SaveSensitivity", "60");
  countryEnemy = LoadInt("SaveCountryEnemy", "1");
  curvedWorld = LoadInt("SaveCurvedWorld", "1");
  clickRate = LoadInt("SaveRateGame", "0");
  coinMaxInvite = LoadInt("SaveCheckInviteFB", "5000");
  // The detected language is stored with the other settings only once they have been read:
  // storing it earlier would write their defaults over the player's saved choices.
  if (detected) SaveSettingValue();

  // A new build discards the saved track resume point (the hero's height stays).
  PreferenceStore& prefs = SaveLoadData::Prefs();
  // The build code is a plain integer without a companion, hence GetInt and not Load. An absent
  // code reads as 0, which counts as a changed build for any nonzero versionCode.
  if (prefs.GetInt("SaveVersionCode", 0) != versionCode) {
    // With the new code stored before the old track is gone, a kill in between would keep
    // the old build's track for good.
    SaveLoadData::Batch batch;
    prefs.SetInt("SaveVersionCode", versionCode);
    for (const char* key : kTrackKeys) SaveLoadData::DeleteVar(key);
  }

  // Read after the deletion above, so a changed build gets the fallbacks: both indices and the
  // track point at 0, and an empty track code.
  indexTypeTerrain = LoadInt("SaveIndexTypeTerrain", "0");
  indexRunTerrain = LoadInt("SaveIndexRunTerrain", "0");
  pointRunTerrain = ReadPoint("SavePointRunTerrain");
  pointHeroTerrain = ReadPoint("SavePointHeroTerrain");
  listCodeTerrain = Load("SaveCodeRunTerrain");

  gameGuide = LoadOr("SaveGameGuide", "YES");

  // New day: fresh missions and challenges, and the daily invitation allowance again.
  const DateTime today = Device::Clock().Now();
  // The fallback is a day long past, so a first launch counts as a new day.
  const std::vector<std::string> oldDay = Split(LoadOr("SaveOldDay", "1;1;2000"));
  // Tested for equality, not for order, so a clock set back also opens a new day. A damaged record
  // with fewer than three pieces can never match.
  const bool sameDay = oldDay.size() >= 3 && Piece(oldDay, 0) == today.day && Piece(oldDay, 1) == today.month &&
                       Piece(oldDay, 2) == today.year;
  if (sameDay) {
    newMissions = false;
    newChallenge = false;
  } else {
    newMissions = true;
    newChallenge = true;
    // With today stored, another start on the same day takes the branch above and finds both flags
    // false and the allowance as last saved.
    Save("SaveOldDay", DayText(today));
    coinMaxInvite = 5000;
    SaveCheckInviteFB();
  }

  dataMissionsUse = Load("SaveDataMissions");
  dataChallengeUse = Load("SaveDataChallenge");
  dataMissionsOld = Load("SaveDataMissionsOld");
  dataChallengeOld = Load("SaveDataChallengeOld");

  namePlayOnline = OnlineName("NetworkNamePlay", "Play");
  // Must follow the line above, which would otherwise overwrite the picked name, and needs fbName,
  // which was settled with the language.
  if (PlayerName::Chosen()) namePlayOnline = fbName;  // the rooms know the player by the picked name
  nameRoomOnline = OnlineName("NetworkNameRoom", "Room");

  // Three counters share one record; their positions are those written by SaveBonusWinFirst.
  const std::vector<std::string> wins = Split(LoadOr("SaveBonusWinFirst", "0;0;0"));
  bonusFirst = Piece(wins, 0);
  bonusWin = Piece(wins, 1);
  totalWin = Piece(wins, 2);

  const std::vector<std::string> tallies = Split(LoadOr("SaveRaceTallies", "0;0;0"));
  winNow = Piece(tallies, 0);
  loseNow = Piece(tallies, 1);
  failNow = Piece(tallies, 2);
}

// Each of these saves writes one field, so a caller stores just what it changed. To bring several
// to disk together, hold a SaveLoadData::Batch around the calls, as SaveSettingValue does. The
// score is a float kept as a whole number: 1200.5 is stored as "1200".
void Modules::SaveScore() { SaveInt("SaveScore", RoundHalfEven(totalScore)); }
void Modules::SaveCoin() { SaveInt("SaveCoin", totalCoin); }
void Modules::SaveKey() { SaveInt("SaveKey", totalKey); }
void Modules::SaveSkis() { SaveInt("SaveSkis", totalSkis); }
void Modules::SaveHeadStart() { SaveInt("SaveHeadStart", totalHeadStart); }
void Modules::SaveScoreBooster() { SaveInt("SaveScoreBooster", totalScoreBooster); }
void Modules::SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void Modules::SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void Modules::SaveLevelRocket() { SaveInt("SaveLevelRocket", levelUpgradeRocket); }
void Modules::SaveLevelPower() { SaveInt("SaveLevelPower", levelUpgradePower); }
void Modules::SaveLevelMagnet() { SaveInt("SaveLevelMagnet", levelUpgradeMagnet); }
void Modules::SaveLevelXPoint() { SaveInt("SaveLevelXPoint", levelUpgradeXPoint); }
void Modules::SaveLevelCable() { SaveInt("SaveLevelCable", levelUpgradeCable); }
void Modules::SaveLevelSkis() { SaveInt("SaveLevelSkis", levelUpgradeSkis); }
// The whole list is rewritten on each call: the codes 001 and 004 are stored as "001;004".
void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock", Join(listHeroUnlock)); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock", Join(listSkisUnlock)); }

// Writes the whole group from memory, so the fields must hold the player's values before this is
// called.
void Modules::SaveSettingValue() {
  SaveLoadData::Batch batch;
  // A negative index becomes a huge size_t, fails the size test below and so falls to the first
  // language, just as one past the end does.
  const size_t index = static_cast<size_t>(indexLanguage);
  Save("SaveSetLanguage", index < LanguageList::listLangShort.size() ? LanguageList::listLangShort[index] : LanguageList::listLangShort[0]);
  SaveInt("SaveSetVolumeBG", volumeBackground);
  SaveInt("SaveSetVolumeAT", volumeAction);
  SaveInt("SaveReducedEffect", reducedEffect);
  SaveInt("SaveSkyEffect", skyEffect);
  SaveInt("SaveSensitivity", valueSensitivity);
  SaveInt("SaveCountryEnemy", countryEnemy);
  SaveInt("SaveCurvedWorld", curvedWorld);
}

void Modules::SaveGameGuide() { Save("SaveGameGuide", gameGuide); }
void Modules::SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
void Modules::SaveRateGame() { SaveInt("SaveRateGame", clickRate); }
void Modules::SaveCheckLanguage() { SaveInt("SaveCheckLanguage", autoCheckLang); }
void Modules::SaveCheckInviteFB() { SaveInt("SaveCheckInviteFB", coinMaxInvite); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook", bonusFacebook); }
void Modules::SaveIndexTypeTerrain() { SaveInt("SaveIndexTypeTerrain", indexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { SaveInt("SaveIndexRunTerrain", indexRunTerrain); }
// Stored as whole thousandths, so -1.25 becomes "-1250" and anything finer is lost; ReadPoint
// turns it back.
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain", PointText(pointRunTerrain)); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain", PointText(pointHeroTerrain)); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }
void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay", namePlayOnline); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom", nameRoomOnline); }

void Modules::SaveBonusWinFirst() {
  Save("SaveBonusWinFirst", std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" + std::to_string(totalWin));
}

// LoadDataSave takes these by position: won, lost, failed.
void Modules::SaveRaceTallies() {
  Save("SaveRaceTallies", std::to_string(winNow) + ";" + std::to_string(loseNow) + ";" + std::to_string(failNow));
}

// firstSave is a key prefix, so several stamps can live side by side. The parts are plain integers
// without companions and must be read back with GetInt, as LoadOldDateTime does.
void Modules::SaveNewDateTime(const std::string& firstSave) {
  const DateTime now = Device::Clock().Now();
  const int parts[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  PreferenceStore& prefs = SaveLoadData::Prefs();
  for (size_t i = 0; i < 6; ++i) prefs.SetInt(firstSave + kDateParts[i], parts[i]);
  // One flush after all six parts, so that the stamp is committed as a whole and not with some
  // parts new and others old.
  SaveLoadData::Flush();
}

// With no stamp saved, every part falls back to the present time, so the caller sees a stamp of
// this moment.
DateTime Modules::LoadOldDateTime(const std::string& firstSave) {
  const DateTime now = Device::Clock().Now();
  const int fallback[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  int v[6];
  const PreferenceStore& prefs = SaveLoadData::Prefs();
  for (size_t i = 0; i < 6; ++i) v[i] = prefs.GetInt(firstSave + kDateParts[i], fallback[i]);
  // A stamp that is no date (a damaged store) counts as now: the cooldown simply restarts.
  return DateTime::Make(v[0], v[1], v[2], v[3], v[4], v[5]).value_or(now);
}

}  // namespace zv
