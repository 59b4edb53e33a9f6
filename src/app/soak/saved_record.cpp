/*
 * Turns the saved part of the game state into JSON and checks it against the preference store.
 * SavedRecord reads the live Modules fields; ReloadSavedRecord does the same after a real close
 * and load, then puts the live state back, so the two results can go straight to
 * RecordDifferences. StoreContents looks at the raw store instead, pairing each string key with
 * its scrambled companion. The reload works on global state, so nothing else may use Modules or
 * the store while it runs.
 */
#include "app/soak/saved_record.h"

#include <cmath>

#include "core/load_data_game.h"
#include "core/modules.h"
#include "platform/device/random.h"
#include "progression/device_id_keeper.h"
#include "progression/save_load_data.h"

namespace zv::app {
namespace {

// Every field that LoadDataSave reads back (the online names are left out: they are made up
// afresh at each start until the player saves one).
#define ZV_SAVED_FIELDS(X)                                                                       \
  X(totalCoin) X(totalKey) X(totalSkis) X(totalHeadStart) X(totalScoreBooster) X(codeHeroUse)   \
  X(codeSkisUse) X(levelUpgradeRocket) X(levelUpgradePower) X(levelUpgradeMagnet)               \
  X(levelUpgradeXPoint) X(levelUpgradeCable) X(levelUpgradeSkis) X(listHeroUnlock)              \
  X(listSkisUnlock) X(bonusFacebook) X(autoCheckLang) X(indexLanguage) X(volumeBackground)      \
  X(volumeAction) X(reducedEffect) X(valueSensitivity) X(countryEnemy) X(curvedWorld)           \
  X(clickRate) X(coinMaxInvite) X(indexTypeTerrain) X(indexRunTerrain) X(listCodeTerrain)       \
  X(gameGuide) X(dataMissionsUse) X(dataChallengeUse) X(dataMissionsOld) X(dataChallengeOld)    \
  X(bonusFirst) X(bonusWin) X(totalWin)

// A copy of the whole game state, to put back after a reload has overwritten it.
struct ModulesSnapshot {
// Each member's initialiser copies the live field, so constructing the struct is what takes the
// snapshot; the list's default value goes unused.
#define ZV_SNAPSHOT_FIELD(type, name, value) type name = Modules::name;
  ZV_MODULES_FIELDS(ZV_SNAPSHOT_FIELD)
#undef ZV_SNAPSHOT_FIELD
  void Restore() const {
#define ZV_RESTORE_FIELD(type, name, value) Modules::name = name;
    ZV_MODULES_FIELDS(ZV_RESTORE_FIELD)
#undef ZV_RESTORE_FIELD
  }
};

// Nearest, halves to even: the rounding the save record writes with.
long long Thousandths(float v) { return std::llrint(static_cast<double>(v) * 1000.0); }

}  // namespace

nlohmann::json SavedRecord() {
  nlohmann::json out = nlohmann::json::object();
// The field's own name becomes the JSON key, so renaming a Modules field renames it in the record
// too.
#define ZV_SAVED_FIELD(name) out[#name] = Modules::name;
  ZV_SAVED_FIELDS(ZV_SAVED_FIELD)
#undef ZV_SAVED_FIELD
  out["totalScore"] = std::llrint(static_cast<double>(Modules::totalScore));
  // For example 0.0625 becomes 62.5 and is stored as 62, while 0.1875 becomes 187.5 and is stored
  // as 188.
  out["pointRunTerrain"] = Thousandths(Modules::pointRunTerrain);
  out["pointHeroTerrain"] = Thousandths(Modules::pointHeroTerrain);
  return out;
}

nlohmann::json ReloadSavedRecord(std::string* problem) {
  PreferenceStore& live = SaveLoadData::Prefs();
  if (live.hasUnsavedChanges()) {
    // The pending keys are collected before the flush, so that the report can still name them.
    // problem is written only in this case, so the caller passes in an empty string.
    std::string keys;
    for (const std::string& k : live.PendingKeys()) keys += (keys.empty() ? "" : ", ") + k;
    *problem = "changes not on disk: " + keys;
    SaveLoadData::Flush();
  }
  // Must be taken before LoadRecord overwrites the fields, and restored only after SavedRecord has
  // read the loaded values.
  const ModulesSnapshot snapshot;
  // The reload may draw names; the game's own sequence must not notice.
  Random scratch;
  // Lasts until the function returns; scratch is declared first so that it outlives the override.
  Random::GlobalOverride keepSequence(scratch);
  SaveLoadData::Close();
  LoadDataGame::LoadRecord();
  nlohmann::json reloaded = SavedRecord();
  snapshot.Restore();
  return reloaded;
}

nlohmann::json StoreContents() {
  PreferenceStore& store = SaveLoadData::Prefs();
  nlohmann::json keys = nlohmann::json::object();
  nlohmann::json unverified = nlohmann::json::array();
  for (const std::string& key : store.Keys()) {
    switch (store.KindOf(key)) {
      case PreferenceStore::ValueKind::Int: keys[key] = store.GetInt(key); break;
      case PreferenceStore::ValueKind::Float: keys[key] = store.GetFloat(key); break;
      default: keys[key] = store.GetString(key); break;
    }
    if (store.KindOf(key) != PreferenceStore::ValueKind::String) continue;
    if (key == DeviceIdKeeper::kStoreKey) {
      keys[key] = DeviceIdKeeper::Masked(store.GetString(key));
      continue;
    }
    // "coinmh" is the companion of "coin"; the length test keeps a key that is just "mh" from
    // being cut down to an empty name.
    const bool companion = key.size() > 2 && key.ends_with("mh");
    const std::string plainKey = companion ? key.substr(0, key.size() - 2) : key;
    const std::string plain = store.GetString(plainKey);
    const bool verifies = store.HasKey(plainKey) && store.HasKey(plainKey + "mh") &&
                          SaveLoadData::GiaiMaVigenere(store.GetString(plainKey + "mh"), SaveLoadData::khoaBiMat) == plain;
    // A bad pair is listed once, under its plain key. If "coin" and "coinmh" disagree, only "coin"
    // is listed; "coinmh" is listed itself only when "coin" is absent.
    if (!verifies && (!companion || !store.HasKey(plainKey))) unverified.push_back(key);
  }
  return {{"keys", keys}, {"unverified", unverified}};
}

std::string RecordDifferences(const nlohmann::json& a, const nlohmann::json& b) {
  std::string out;
  for (const auto& [name, value] : a.items()) {
    // A field absent from b compares as null; contains comes first because a const lookup of a
    // missing key is undefined. Fields found only in b are not looked at, which suits two records
    // built by SavedRecord, as they share the same names.
    const nlohmann::json other = b.contains(name) ? b[name] : nlohmann::json();
    if (value != other) out += (out.empty() ? "" : "; ") + name + ": " + value.dump() + " vs " + other.dump();
  }
  return out;
}

}  // namespace zv::app
