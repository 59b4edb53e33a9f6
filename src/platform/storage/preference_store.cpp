/*
 * Keeps typed preferences in an in-memory map backed by an SQLite file. Open fills the map, the
 * getters read only the map, and setters and deletes change it and note the change as pending.
 * Save writes the pending changes in one transaction; closing or destroying the store without it
 * drops them. A file that cannot be written is loaded read-only, a damaged one is moved aside and
 * its readable rows go into a fresh file, and after other failures the store works from memory
 * while Save returns false.
 */
#include "platform/storage/preference_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

namespace zv {
namespace {

// Stored in the kind column; numbers on disk, so never renumber.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

// Whatever is left over counts as String, so a type added to Value needs its own test here.
Kind KindOfValue(const Value& v) {
  if (std::holds_alternative<int>(v)) return Kind::Int;
  if (std::holds_alternative<float>(v)) return Kind::Float;
  return Kind::String;
}

// Keys and strings go in as blobs: SQLite keeps their exact bytes (embedded NULs too) and never
// applies text conversions to them.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kLoad = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";

// Adds the operating system's reason when SQLite recorded one. Call it before closing db, since
// the details come from the connection; without a connection only the general text for rc is
// available.
std::string DbError(sqlite3* db, int rc) {
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int sysErr = db ? sqlite3_system_errno(db) : 0;
  if (sysErr != 0) msg += std::string(" (") + std::strerror(sysErr) + ")";
  return msg;
}

bool IsCorruption(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Finalizes the statement on every way out of a function; finalizing null does nothing, so a
// failed prepare needs no special case.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

using ValueMap = std::map<std::string, Value, std::less<>>;

// Reads the key, kind and value columns starting at column `first` of the current row.
void ReadRow(sqlite3_stmt* stmt, int first, ValueMap& values) {
  // The blob is fetched before its length, the order SQLite asks for. A zero-length blob comes
  // back as a null pointer, hence the empty string below.
  const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(stmt, first));
  std::string key(keyBytes ? keyBytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, first)));
  const int valueColumn = first + 2;
  switch (static_cast<Kind>(sqlite3_column_int(stmt, first + 1))) {
    case Kind::Int:
      values[key] = static_cast<int>(sqlite3_column_int64(stmt, valueColumn));
      break;
    case Kind::Float:
      // SQLite stores NaN as NULL.
      values[key] = sqlite3_column_type(stmt, valueColumn) == SQLITE_NULL
                        ? std::numeric_limits<float>::quiet_NaN()
                        : static_cast<float>(sqlite3_column_double(stmt, valueColumn));
      break;
    case Kind::String: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, valueColumn));
      values[key] = std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, valueColumn)));
      break;
    }
    default:
      break;  // a kind from a newer build: skip it rather than misread it
  }
}

// Reads every row of a damaged store that can still be reached. Rows are walked in rowid order;
// where a damaged page breaks the walk, rowids are looked up one by one until a readable row is
// found again, so one bad page costs only the rows kept on it.
int SalvageRows(const std::string& file, ValueMap& values) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle behind, which has to be closed as well.
    sqlite3_close_v2(db);
    return 0;
  }
  Statement walk, one, last;
  int salvaged = 0;
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1,
                         &walk.stmt, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs WHERE rowid = ?1", -1, &one.stmt, nullptr) ==
          SQLITE_OK) {
    // Used when the highest rowid cannot be read; it keeps the search by single rowids finite.
    sqlite3_int64 maxRowid = std::numeric_limits<int>::max();
    if (sqlite3_prepare_v2(db, "SELECT max(rowid) FROM prefs", -1, &last.stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(last.stmt) == SQLITE_ROW)
      maxRowid = sqlite3_column_int64(last.stmt, 0);
    sqlite3_int64 after = 0;
    // Say rows 1 to 40 read well and 41 to 60 sit on a damaged page: the walk fails with after at
    // 40, the lookups fail up to 60, 61 is read, and the next round walks on from 62. If no
    // further row is found, after passes maxRowid and the loop ends.
    while (after < maxRowid) {
      sqlite3_reset(walk.stmt);
      sqlite3_bind_int64(walk.stmt, 1, after);
      int rc;
      while ((rc = sqlite3_step(walk.stmt)) == SQLITE_ROW) {
        after = sqlite3_column_int64(walk.stmt, 0);
        ReadRow(walk.stmt, 1, values);
        ++salvaged;
      }
      if (rc == SQLITE_DONE) break;
      // Step over the damaged stretch one rowid at a time.
      for (++after; after <= maxRowid; ++after) {
        sqlite3_reset(one.stmt);
        sqlite3_bind_int64(one.stmt, 1, after);
        if (sqlite3_step(one.stmt) == SQLITE_ROW) {
          ReadRow(one.stmt, 0, values);
          ++salvaged;
          break;
        }
      }
    }
  }
  // Finalized by hand because the destructors would run only after the connection is closed; the
  // exchange leaves null behind, so nothing is finalized twice.
  sqlite3_finalize(std::exchange(walk.stmt, nullptr));
  sqlite3_finalize(std::exchange(one.stmt, nullptr));
  sqlite3_finalize(std::exchange(last.stmt, nullptr));
  sqlite3_close_v2(db);
  return salvaged;
}

bool DirectoryWritable(const std::string& file) {
  // A bare file name has an empty parent path, which stands for the current directory.
  const std::filesystem::path dir = std::filesystem::path(file).parent_path();
  return ::access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
}

}  // namespace

// The whole state of a store. values is what readers see; pending and clearPending are what the
// file still lacks. db is null while the store is closed, loaded read-only or working from memory
// only.
struct PreferenceStore::Impl {
  std::string path;
  std::string lastError;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;

  ValueMap values;
  bool readOnly = false;
  // Changes since the last Save: a value to write, or nullopt for a delete.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  // Commit empties the table before it applies pending, so keys set after a clear survive it.
  bool clearPending = false;

  ~Impl() { CloseDb(); }

  // Also fits a half-finished OpenDb, since null handles are skipped. The statements go before the
  // connection they belong to.
  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(clear);
    upsert = remove = clear = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // Leaves path and lastError alone: Open sets the path before it may call this.
  void Forget() {
    values.clear();
    pending.clear();
    clearPending = false;
    readOnly = false;
  }

  // What went wrong while preparing an opened file, and whether it means the file is not ours
  // (or is damaged) rather than an I/O or locking problem.
  struct SetupFailure {
    std::string message;
    bool unreadable = false;
    bool notWritable = false;  // readable, but this process cannot write it
  };

  // The message is built at once, while db still holds the error of the failed call. The result is
  // always filled, so callers can return it as it is.
  std::optional<SetupFailure> Fail(int rc, const char* step) {
    return SetupFailure{std::string(step) + ": " + DbError(db, rc), IsCorruption(rc)};
  }

  std::optional<SetupFailure> Exec(const char* sql, const char* step) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, step);
    return std::nullopt;
  }

  // Returns nothing on success. Unless the open itself failed, a failure leaves db open and
  // perhaps some values loaded, so the caller must follow it with CloseDb and Forget.
  std::optional<SetupFailure> OpenDb(const std::string& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      SetupFailure f{"cannot open " + file + ": " + DbError(db, rc), false};
      CloseDb();
      return f;
    }
    sqlite3_extended_result_codes(db, 1);
    // A lock held by another process is waited for up to two seconds before a call fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // A commit needs a journal beside the file, so a read-only directory makes the store
    // read-only even when the file itself could be written.
    if (sqlite3_db_readonly(db, "main") == 1 || (file != kInMemory && !DirectoryWritable(file)))
      return SetupFailure{file + " is read-only", false, true};
    // A rollback journal with a full sync: a commit is on disk before COMMIT returns, and the
    // store stays one file, which keeps setting a damaged one aside simple.
    if (auto f = Exec("PRAGMA journal_mode=DELETE", "setting the journal mode")) return f;
    if (auto f = Exec("PRAGMA synchronous=FULL", "setting the sync mode")) return f;
    // Checked before the table is created, so that a damaged file does not get a new table written
    // into it.
    if (auto f = CheckIntegrity()) return f;
    // Must precede Load and the prepared statements, which need the table. A prefs table with
    // another layout is left as it is, and Load reports it.
    if (auto f = Exec(kSchema, "creating the table")) return f;
    if (auto f = Load()) return f;
    if (auto f = Prepare(kUpsert, &upsert)) return f;
    if (auto f = Prepare(kDelete, &remove)) return f;
    if (auto f = Prepare(kClear, &clear)) return f;
    return std::nullopt;
  }

  std::optional<SetupFailure> Prepare(const char* sql, sqlite3_stmt** out) {
    int rc = sqlite3_prepare_v2(db, sql, -1, out, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "preparing a statement");
    return std::nullopt;
  }

  // A file that is no database fails with an SQLite code, which Fail marks as unreadable; a
  // damaged one may instead answer with a verdict other than "ok".
  std::optional<SetupFailure> CheckIntegrity() {
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "checking the file");
    rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return Fail(rc, "checking the file");
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0)
      return SetupFailure{std::string("damaged file: ") + (verdict ? verdict : "?"), true};
    return std::nullopt;
  }

  std::optional<SetupFailure> Load() {
    Statement load;
    int rc = sqlite3_prepare_v2(db, kLoad, -1, &load.stmt, nullptr);
    // A prefs table without our columns: some other program's file.
    if (rc != SQLITE_OK) return SetupFailure{"unexpected table layout: " + DbError(db, rc), true};
    while ((rc = sqlite3_step(load.stmt)) == SQLITE_ROW) ReadRow(load.stmt, 0, values);
    // Any other code means the walk broke off and values holds only part of the rows.
    if (rc != SQLITE_DONE) return Fail(rc, "reading preferences");
    return std::nullopt;
  }

  // Loads the file without ever writing to it and closes it again: the values live in memory.
  // A damaged file gives what can still be read of it.
  std::optional<SetupFailure> LoadReadOnly(const std::string& file) {
    // Set before the existence test, so a missing file opens as an empty store that still refuses
    // to save.
    readOnly = true;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
      SetupFailure f{"cannot read " + file + ": " + DbError(db, rc), false};
      CloseDb();
      return f;
    }
    auto failure = CheckIntegrity();
    if (!failure) failure = Load();
    CloseDb();
    // Load may have stopped halfway, so its partial values are dropped before the salvage, which
    // opens its own connection. A database without a usable prefs table also comes here and gives
    // an empty store.
    if (failure && failure->unreadable) {
      values.clear();
      SalvageRows(file, values);
      return std::nullopt;
    }
    return failure;
  }

  // Moves the damaged file (and its journal, which belongs to it) out of the way.
  std::string SetAside(const std::string& file, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = file + ".corrupt";
    // Files set aside earlier are kept: when .corrupt and .corrupt-1 exist, the next one becomes
    // .corrupt-2.
    for (int n = 1; fs::exists(target, ec); ++n) target = file + ".corrupt-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
      *error = "cannot move " + file + " aside: " + ec.message();
      return {};
    }
    // A journal left under the old name would be taken for the new file's own and could be rolled
    // back into it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      if (fs::exists(file + suffix, ec)) fs::rename(file + suffix, target + suffix, ec);
    }
    return target;
  }

  // The last change wins: a key set twice, or deleted and set again, has a single pending entry.
  void Set(std::string_view key, Value v) {
    std::string k(key);
    values.insert_or_assign(k, v);
    pending.insert_or_assign(std::move(k), std::move(v));
  }

  bool BindBlob(sqlite3_stmt* stmt, int index, std::string_view bytes) {
    // A zero-length blob with a null pointer binds as NULL; give SQLite a real pointer.
    const char* data = bytes.empty() ? "" : bytes.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer need not outlive the
    // call.
    return sqlite3_bind_blob64(stmt, index, data, bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
  }

  // Writes or deletes one key inside the transaction Commit has opened, and returns SQLITE_OK or
  // the failing code.
  int Write(const std::string& key, const std::optional<Value>& v) {
    sqlite3_stmt* stmt = v ? upsert : remove;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!BindBlob(stmt, 1, key)) return sqlite3_errcode(db);
    if (v) {
      sqlite3_bind_int(stmt, 2, static_cast<int>(KindOfValue(*v)));
      int rc = SQLITE_OK;
      // A NaN float ends up as NULL, which the value column accepts because it has no NOT NULL.
      if (const int* i = std::get_if<int>(&*v)) rc = sqlite3_bind_int(stmt, 3, *i);
      else if (const float* f = std::get_if<float>(&*v)) rc = sqlite3_bind_double(stmt, 3, *f);
      else rc = BindBlob(stmt, 3, std::get<std::string>(*v)) ? SQLITE_OK : sqlite3_errcode(db);
      if (rc != SQLITE_OK) return rc;
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  bool Commit() {
    // IMMEDIATE takes the write lock at the start, so a store locked elsewhere fails before any
    // row is touched.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearPending) {
      rc = sqlite3_step(clear);
      sqlite3_reset(clear);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) rc = Write(it->first, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      // Read before the rollback, which would replace the connection's error.
      lastError = "saving preferences: " + DbError(db, rc);
      // SQLite rolls back by itself after some errors, such as a full disk, and a failed BEGIN
      // opens nothing; autocommit is then on and there is nothing to roll back.
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    // Dropped only once COMMIT has succeeded, so a failed save can be tried again with the same
    // changes.
    pending.clear();
    clearPending = false;
    lastError.clear();
    return true;
  }
};

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}
PreferenceStore::~PreferenceStore() = default;
// The moved-from store is left closed and empty, still usable.
PreferenceStore::PreferenceStore(PreferenceStore&& other) : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) {
  // The state held until now is destroyed, which closes its database and drops its unsaved
  // changes.
  if (this != &other) impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
  return *this;
}

PreferenceStore::OpenResult PreferenceStore::Open(const std::string& path, Access access) {
  // Opening again discards whatever the previous file had not saved.
  Close();
  Impl& s = *impl_;
  s.path = path;
  OpenResult result;
  if (path.empty()) {
    result.error = "preferences unavailable, keeping them in memory only: no file path given";
    s.lastError = result.error;
    return result;
  }
  auto failure = access == Access::ReadOnly ? s.LoadReadOnly(path) : s.OpenDb(path);
  // OpenDb gives this up before loading anything, and the second attempt starts from a closed,
  // empty state.
  if (failure && failure->notWritable) {
    s.CloseDb();
    s.Forget();
    failure = s.LoadReadOnly(path);
  }
  if (!failure && s.readOnly) {
    result.ok = true;
    result.readOnly = true;
    return result;
  }
  // LoadReadOnly salvages by itself and never reports a file as unreadable, so read-only access
  // does not move it. An in-memory database has no file to set aside.
  if (failure && failure->unreadable && path != kInMemory) return OpenDamaged(path, failure->message);
  if (failure) {
    s.CloseDb();
    // Clears readOnly as well, so a later Save reports a store that is not open.
    s.Forget();
    result.error = "preferences unavailable, keeping them in memory only: " + failure->message;
    s.lastError = result.error;
    return result;
  }
  result.ok = true;
  s.lastError.clear();
  return result;
}

PreferenceStore::OpenResult PreferenceStore::OpenDamaged(const std::string& path, const std::string& damage) {
  Impl& s = *impl_;
  s.CloseDb();
  s.Forget();
  OpenResult result;
  ValueMap salvaged;
  // Has to happen while the damaged file still has its name; afterwards the path belongs to the
  // fresh store.
  SalvageRows(path, salvaged);
  std::string moveError;
  std::string aside = s.SetAside(path, &moveError);
  // The damaged file still occupies the path, so no new one is created and the store stays closed
  // and empty.
  if (aside.empty()) {
    result.error = "preferences file " + path + " is damaged (" + damage + ") and " + moveError;
    s.lastError = result.error;
    return result;
  }
  // From here on error is filled even when ok becomes true: it tells what happened to the old
  // file.
  result.recovered = true;
  result.setAsidePath = aside;
  result.salvagedRows = static_cast<int>(salvaged.size());
  result.error = "preferences file " + path + " was damaged (" + damage + "); moved to " + aside + ", " +
                 std::to_string(salvaged.size()) + " values that could still be read were kept";
  if (auto second = s.OpenDb(path)) {
    s.CloseDb();
    s.Forget();
    result.error += "; then " + second->message;
    s.lastError = result.error;
    return result;
  }
  // Set marks each value as pending, which is what Commit writes. If that fails they stay pending
  // and a later Save tries again.
  for (auto& [key, value] : salvaged) s.Set(key, std::move(value));
  if (!s.Commit()) {
    result.error += "; then " + s.lastError;
    return result;
  }
  result.ok = true;
  s.lastError.clear();
  return result;
}

void PreferenceStore::Close() {
  impl_->CloseDb();
  impl_->Forget();
  impl_->path.clear();
  impl_->lastError.clear();
}

// Also false for a store loaded read-only, whose connection is closed after loading.
bool PreferenceStore::isOpen() const { return impl_ && impl_->db; }
bool PreferenceStore::readOnly() const { return impl_->readOnly; }
const std::string& PreferenceStore::path() const { return impl_->path; }
const std::string& PreferenceStore::lastError() const { return impl_->lastError; }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::string(defaultValue);
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

// The kind must match, as in the other getters: a value stored by SetInt gives the default here,
// with no conversion.
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}
void PreferenceStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

PreferenceStore::ValueKind PreferenceStore::KindOf(std::string_view key) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return ValueKind::None;
  switch (KindOfValue(it->second)) {
    case Kind::Int: return ValueKind::Int;
    case Kind::Float: return ValueKind::Float;
    case Kind::String: return ValueKind::String;
  }
  return ValueKind::None;
}

// In the map's sorted order, including values not saved yet.
std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : impl_->values) keys.push_back(key);
  return keys;
}

// Lists deleted keys too, but not those removed by DeleteAll, which only sets clearPending.
std::vector<std::string> PreferenceStore::PendingKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, change] : impl_->pending) keys.push_back(key);
  return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  // A key that is absent leaves no pending change, so deleting it does not make the store unsaved.
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  // Recorded even for a key that was never saved; deleting an absent row is no error.
  impl_->pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
  impl_->values.clear();
  // The clear would wipe these earlier changes anyway; later ones collect here again.
  impl_->pending.clear();
  impl_->clearPending = true;
}

bool PreferenceStore::Save() {
  Impl& s = *impl_;
  if (s.readOnly) {
    s.lastError = "preferences are read-only; changes are kept in memory only";
    return false;
  }
  if (!s.db) {
    s.lastError = "preferences are not open; changes are kept in memory only";
    return false;
  }
  // With nothing to write the file is not touched, and that counts as success.
  if (s.pending.empty() && !s.clearPending) return true;
  return s.Commit();
}

bool PreferenceStore::hasUnsavedChanges() const { return !impl_->pending.empty() || impl_->clearPending; }

}  // namespace zv
