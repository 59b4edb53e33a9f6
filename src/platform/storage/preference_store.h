#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The game's key-value preferences (settings, progress counters, flags), kept in one SQLite file.
//
// Sets and deletes are visible to gets at once (they live in an in-memory cache); they reach the
// disk only when Save() commits them, in one transaction with a full sync, so whatever was saved
// survives the process being killed right after Save() returns.
//
// Every key holds one value of one type. A getter returns its default when the key is missing or
// holds another type: GetInt on a key set with SetString gives the default, it does not parse the
// text. A set of another type replaces the value and its type. HasKey is true whatever the type.
//
// Keys and values are arbitrary byte strings (UTF-8 in practice, quotes, semicolons, newlines and
// NULs included); they only ever reach SQLite as bound parameters.
//
// When the file cannot be opened the store still works for the session, in memory only: gets and
// sets behave as usual and Save() reports the failure. A file that can be read but not written
// (a read-only data directory, or a store opened for reading only) is loaded as it is and kept
// read-only: changes stay in memory. A damaged file has every row that can still be read copied
// into a fresh one, and is kept aside. Nothing here throws.
class PreferenceStore {
 public:
  static constexpr const char* kInMemory = ":memory:";

  struct OpenResult {
    bool ok = false;
    std::string error;        // why opening failed, or what was wrong with the old file
    bool recovered = false;   // the old file was damaged and was set aside; the store is fresh
    std::string setAsidePath; // where the damaged file went
    int salvagedRows = 0;     // values read out of the damaged file into the fresh one
    bool readOnly = false;    // loaded from a file that cannot be written; nothing will be saved
  };

  enum class Access { ReadWrite, ReadOnly };

  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(PreferenceStore&&);
  PreferenceStore& operator=(PreferenceStore&&);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (creating if needed) the store at path, or kInMemory. Unsaved changes of a previously
  // open store are dropped, as with Close().
  // ReadOnly never creates, changes or moves the file (a missing one gives an empty store).
  OpenResult Open(const std::string& path, Access access = Access::ReadWrite);
  // Drops unsaved changes and closes the file. Call Save() first to keep them (the app does so on
  // quit and on pause).
  void Close();
  bool isOpen() const;
  // Loaded from a file that is not written to: Save() keeps the changes in memory and fails.
  bool readOnly() const;
  const std::string& path() const;
  // The last open or save failure, empty after a success.
  const std::string& lastError() const;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  enum class ValueKind { None, Int, Float, String };
  // The type the key holds; None when it is missing.
  ValueKind KindOf(std::string_view key) const;
  // Every key, in byte order.
  std::vector<std::string> Keys() const;
  // The keys the next Save writes or deletes, in byte order (all keys were cleared first when
  // DeleteAll is pending).
  std::vector<std::string> PendingKeys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every change since the last Save. Returns false (and sets lastError) when the store
  // is not open or the write failed; the changes then stay pending for the next Save.
  bool Save();
  bool hasUnsavedChanges() const;

 private:
  OpenResult OpenDamaged(const std::string& path, const std::string& damage);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zv
