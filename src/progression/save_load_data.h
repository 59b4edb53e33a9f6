#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/preference_store.h"

namespace zv {

// The one gateway from the game's progress to the device's preference store. Each value is
// kept as text, and with scrambling on also as a Vigenère-scrambled companion under the same
// name + "mh"; a value whose companion is missing or does not decode to it reads as absent,
// so a hand-edited save falls back to its default.
class SaveLoadData {
 public:
  // The scrambling alphabet. Its order is part of every save ever written: never change it.
  static constexpr std::string_view banKyTu = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-;._,";
  static constexpr const char* kInitialKey = "Zv8Kq2";
  static constexpr const char* kStoreFileName = "prefs.db";
  static constexpr size_t kDeviceKeyLength = 5;

  // The scrambling key; replaced by the device's key before the save record is read.
  static inline std::string khoaBiMat = kInitialKey;

  // The first five characters of the device identifier become the key. An empty identifier
  // keeps the current key (a shorter one is used whole).
  static void SetKeyFromDeviceId(const std::string& deviceId);

  static void SaveData(const std::string& varName, const std::string& data, bool MaHoa);
  // The stored text; empty when it is missing or (with MaHoa) fails verification.
  static std::string LoadData(const std::string& varName, bool MaHoa);
  static void DeleteVar(const std::string& varName);
  // Removes every key of the store; the argument is not used.
  static void DeleteAllVar(const std::string& varName);

  static std::string MaHoaVigenere(const std::string& banro, const std::string& khoa);
  static std::string GiaiMaVigenere(const std::string& banma, const std::string& khoa);
  // For each position of chuoi, the alphabet position of the key character that applies there.
  static std::vector<int> ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa);

  // The store, opened on first use as Device::DataDir()/prefs.db. A file that cannot be opened
  // leaves an in-memory store for the session; a damaged one is set aside and what could still
  // be read of it carries on in a fresh one; one that cannot be written is played from as it is,
  // keeping changes in memory. Each is logged, none stops the game.
  static PreferenceStore& Prefs();
  // Writes every change to disk now (logged when it fails; the changes stay pending), as one
  // commit: after a crash the store holds all of it or none. Inside a Batch it waits for the
  // batch to end.
  static void Flush();

  // Holds the saves made while it lives (nested batches included) back to one commit, so
  // values that belong together (a banked run's coins, best score and track position) reach
  // the disk together: a process killed half-way through them leaves the earlier whole set.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
  // Closes the store; the next use opens it again from the data directory.
  static void Close();
  // From the next opening on, the store is read and never written (a look at the save that
  // must leave it exactly as the next start will find it).
  static void OpenReadOnly(bool readOnly) { readOnly_ = readOnly; }

 private:
  static inline bool readOnly_ = false;
  static int Position(char c);
  static inline int batchDepth_ = 0;
};

}  // namespace zv
