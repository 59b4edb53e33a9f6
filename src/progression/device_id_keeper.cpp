/*
 * Settles which device id the game plays with and keeps a copy in the preference store. Settle
 * only reads the store; a recovered or new id gets its copy there through KeepWithSave.
 */
#include "progression/device_id_keeper.h"

#include "platform/device/device_id.h"
#include "platform/log/log.h"
#include "progression/save_load_data.h"

namespace zv {

std::string DeviceIdKeeper::Settle(const std::filesystem::path& dataDir, bool mayWrite) {
  if (auto fromFile = DeviceId::Read(dataDir)) return *fromFile;
  const PreferenceStore& prefs = SaveLoadData::Prefs();
  std::string id = prefs.GetString(kStoreKey);
  if (DeviceId::IsWellFormed(id)) {
    Log("device id: the file " + (dataDir / DeviceId::kFileName).string() +
        " was missing or damaged; recovered the id from the saved preferences");
  } else {
    id = DeviceId::Generate();
    // A first start has nothing to lose; a save without its id cannot be read back.
    if (!prefs.Keys().empty())
      Log("device id: lost (neither its file nor the saved preferences hold it); the saved coins, keys and "
          "progress cannot be verified and start again from their defaults");
  }
  // A failed write is only logged; the id is still returned and used for this launch.
  if (mayWrite) {
    const std::string error = DeviceId::Store(dataDir, id);
    if (!error.empty()) Log("device id not stored: " + error);
  }
  return id;
}

void DeviceIdKeeper::KeepWithSave(const std::string& id) {
  PreferenceStore& prefs = SaveLoadData::Prefs();
  // A malformed id never replaces the stored copy, and an unchanged one causes no write.
  if (DeviceId::IsWellFormed(id) && prefs.GetString(kStoreKey) != id) prefs.SetString(kStoreKey, id);
}

}  // namespace zv
