/*
 * Exercises PreferenceStore against real SQLite files in temporary directories: typed gets and
 * sets, what survives a save and reopen, and what opening does with damaged, foreign, locked or
 * read-only files. Sets change memory at once and reach the file only through Save, so most
 * durability checks follow the path set, Save, Reopen, get. The open tests look at the OpenResult
 * flags together with the raw bytes on disk, since a bad file must be kept aside unchanged. The
 * last test forks a writer and kills it to check that a returned Save is durable.
 */
#include "platform/storage/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace zv {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes gtest skip the test body, so tests can rely on an open store.
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    auto r = store.Open(path);
    ASSERT_TRUE(r.ok) << r.error;
  }
  // Closes (dropping anything unsaved) and opens the same file again.
  void Reopen() {
    store.Close();
    auto r = store.Open(path);
    ASSERT_TRUE(r.ok) << r.error;
    // Recovery starts a new file, so without this check a damaged one would look like a few
    // missing keys. A failure here ends Reopen only, not the test that called it.
    ASSERT_FALSE(r.recovered) << r.error;
  }

  // The order matters: path is built from dir, and store is destroyed before dir removes the
  // directory beneath it.
  TempDir dir;
  std::string path = (dir / "prefs.db").string();
  PreferenceStore store;
};

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefaults) {
  EXPECT_FALSE(store.HasKey("best"));
  EXPECT_EQ(store.GetString("best"), "");
  EXPECT_EQ(store.GetString("best", "none"), "none");
  EXPECT_EQ(store.GetInt("best"), 0);
  EXPECT_EQ(store.GetInt("best", -5), -5);
  EXPECT_EQ(store.GetFloat("best", 2.5f), 2.5f);
}

// Each getter only answers for its own type; the other two give their defaults.
TEST_F(PreferenceStoreTest, GetterOfAnotherTypeGivesItsDefault) {
  enum Type { kInt, kFloat, kString };
  // All three write the same key, so each set after the first also replaces a value of another
  // type.
  const std::vector<std::pair<Type, std::function<void(PreferenceStore&)>>> setters = {
      {kInt, [](PreferenceStore& s) { s.SetInt("k", 42); }},
      {kFloat, [](PreferenceStore& s) { s.SetFloat("k", 4.5f); }},
      {kString, [](PreferenceStore& s) { s.SetString("k", "42"); }},
  };
  // The first pass reads the value from memory, the second after a save and reopen, which shows
  // that the type is stored along with the value.
  for (bool reopen : {false, true}) {
    for (const auto& [type, set] : setters) {
      SCOPED_TRACE(::testing::Message() << "type " << type << (reopen ? " after reopen" : ""));
      set(store);
      if (reopen) {
        ASSERT_TRUE(store.Save()) << store.lastError();
        Reopen();
      }
      EXPECT_TRUE(store.HasKey("k"));
      // After SetFloat("k", 4.5f), GetInt gives -1 and GetString gives "dflt". The string "42" is
      // likewise not parsed into the int 42.
      EXPECT_EQ(store.GetInt("k", -1), type == kInt ? 42 : -1);
      EXPECT_EQ(store.GetFloat("k", -1.0f), type == kFloat ? 4.5f : -1.0f);
      EXPECT_EQ(store.GetString("k", "dflt"), type == kString ? "42" : "dflt");
    }
  }
}

TEST_F(PreferenceStoreTest, SetsAreVisibleAtOnceAndDurableOnlyAfterSave) {
  store.SetInt("coins", 10);
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_TRUE(store.hasUnsavedChanges());
  ASSERT_TRUE(store.Save()) << store.lastError();
  EXPECT_FALSE(store.hasUnsavedChanges());

  // Neither change is saved, so Reopen drops both: coins goes back to 10 and name is gone.
  store.SetInt("coins", 99);
  store.SetString("name", "unsaved");
  Reopen();
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_FALSE(store.HasKey("name"));
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  ASSERT_TRUE(store.Save());
  store.DeleteKey("a");
  // Deleting a key that was never set is harmless, and the Save below must still succeed with that
  // deletion pending.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", -1), -1);
  ASSERT_TRUE(store.Save()) << store.lastError();
  Reopen();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, DeleteThenSetInOneSaveKeepsTheNewValue) {
  store.SetString("k", "old");
  ASSERT_TRUE(store.Save());
  // The save has to leave the later set standing. If the delete were applied last, the key would
  // be missing after the reopen.
  store.DeleteKey("k");
  store.SetString("k", "new");
  ASSERT_TRUE(store.Save());
  Reopen();
  EXPECT_EQ(store.GetString("k"), "new");
}

TEST_F(PreferenceStoreTest, DeleteAllClearsSavedKeysButKeepsLaterSets) {
  store.SetInt("a", 1);
  store.SetString("b", "x");
  ASSERT_TRUE(store.Save());
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  // Set after DeleteAll, so the save must clear the old rows without wiping c too.
  store.SetInt("c", 3);
  ASSERT_TRUE(store.Save()) << store.lastError();
  Reopen();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, NumbersRoundTripExactly) {
  const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
  // 1e-38f is subnormal and 3.4028235e38f is the largest finite float. SQLite turns a NaN bound as
  // a REAL into NULL, which makes NaN a case of its own.
  const std::vector<float> floats = {0.1f, -0.0f, 1e-38f, 3.4028235e38f, INFINITY, -INFINITY, NAN};
  for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
  ASSERT_TRUE(store.Save()) << store.lastError();
  Reopen();
  // The default 7 is not in the list, so a lost key cannot pass for a stored 0.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    float got = store.GetFloat("f" + std::to_string(i), 7.0f);
    // NaN equals nothing, not even itself, and -0.0f equals 0.0f. So NaN is tested with isnan and
    // the rest by bit pattern, which also catches a lost sign.
    if (std::isnan(floats[i])) EXPECT_TRUE(std::isnan(got));
    else EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << floats[i];
  }
}

// Keys come from game code and values from players (names, chat): none of it may change meaning.
TEST_F(PreferenceStoreTest, OddKeysAndValuesRoundTrip) {
  using namespace std::string_literals;
  // The s suffix keeps the full length: "nul\0inside"s has 10 characters, while a plain literal
  // would stop at "nul" and collide with the next key. The SQL fragments come back intact only if
  // keys and values are handled as data, not as part of a statement.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty key"},
      {"empty value", ""},
      {"quote'single", "it's"},
      {"quote\"double", "say \"hi\""},
      {"semi;colon", "a;b;c"},
      {"line\nfeed", "one\ntwo\r\nthree"},
      {"'); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
      {"%_*?", "LIKE wildcards %_"},
      {"Рекорд", "Привет, мир"},
      {"أفضل نتيجة", "مرحبا"},
      {"最高得点", "こんにちは"},
      {"emoji 🏃‍♀️", "🪙🪙"},
      {"nul\0inside"s, "va\0lue"s},
      {"nul"s, "without the suffix"},
      {std::string(5000, 'k'), std::string(100000, 'v')},
      {"trailing space ", " leading space"},
  };
  for (const auto& [key, value] : cases) store.SetString(key, value);
  ASSERT_TRUE(store.Save()) << store.lastError();
  Reopen();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key.substr(0, 40));
    EXPECT_TRUE(store.HasKey(key));
    // The default matches none of the stored values, so a lost key cannot pass for a stored one.
    EXPECT_EQ(store.GetString(key, "<missing>"), value);
  }
  // Near misses of stored keys: one lacks the trailing space, the other is "nul" plus a zero byte,
  // four characters long. Trimming keys or cutting them at the zero would make these found.
  EXPECT_FALSE(store.HasKey("trailing space"));
  EXPECT_FALSE(store.HasKey("nul\0"s));
}

TEST(PreferenceStoreMemoryTest, InMemoryStoreSavesWithoutAFile) {
  PreferenceStore store;
  auto r = store.Open(PreferenceStore::kInMemory);
  ASSERT_TRUE(r.ok) << r.error;
  store.SetString("k", "v");
  // Save succeeds although nothing reaches a disk. The memory fallback after a failed open differs
  // in this: there Save returns false.
  EXPECT_TRUE(store.Save()) << store.lastError();
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST(PreferenceStoreOpenTest, UnopenablePathIsReportedAndTheStoreRunsInMemory) {
  TempDir dir;
  WriteFile(dir / "not-a-dir", "plain file");
  // These include a plain file used as a directory, parents that do not exist, and a directory
  // where the file should be.
  const std::vector<std::string> paths = {
      (dir / "not-a-dir" / "prefs.db").string(),
      (dir / "missing" / "deeper" / "prefs.db").string(),
      dir.path().string(),  // a directory
      "",
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    PreferenceStore store;
    auto r = store.Open(path);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.recovered);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(store.isOpen());
    // After a failed open, sets and gets keep working in memory, while Save returns false and
    // leaves a reason in lastError.
    store.SetInt("level", 3);
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.lastError().empty());
  }
  // The failed open must not have moved or rewritten the file that stood in the way.
  EXPECT_EQ(ReadFile(dir / "not-a-dir"), "plain file");
}

// Builds a real SQLite file another program could have left where ours should be.
void MakeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The file is a healthy SQLite database with a prefs table of its own, so only its layout can
  // show that it does not belong to this store.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data TEXT); INSERT INTO prefs VALUES('a','b');", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST(PreferenceStoreOpenTest, UnreadableFileIsSetAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"text garbage", [](const std::string& p) { WriteFile(p, "this is not a database; just text\n"); }},
      {"random bytes", [](const std::string& p) { WriteFile(p, std::string(8192, '\xA5')); }},
      {"damaged header",
       [](const std::string& p) {
         {
           // The inner scope ends the store before the file is read and patched as raw bytes.
           PreferenceStore s;
           ASSERT_TRUE(s.Open(p).ok);
           for (int i = 0; i < 200; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
           ASSERT_TRUE(s.Save());
         }
         std::string bytes = ReadFile(p);
         // 200 values of 100 bytes need far more than one page, so the file holds real rows behind
         // the header that gets overwritten.
         ASSERT_GT(bytes.size(), 4096u);
         for (size_t i = 0; i < 16; ++i) bytes[i] = 'Z';  // the magic "SQLite format 3"
         WriteFile(p, bytes);
       }},
      {"foreign table", MakeForeignDatabase},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = (dir / "prefs.db").string();
    c.make(path);
    // Read before Open, so that the file set aside can be compared byte for byte with what was
    // found.
    std::string original = ReadFile(path);

    PreferenceStore store;
    auto r = store.Open(path);
    // Recovery counts as a successful open: ok and recovered are both true, and error still tells
    // what was wrong.
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.recovered);
    EXPECT_FALSE(r.error.empty());
    ASSERT_FALSE(r.setAsidePath.empty());
    EXPECT_EQ(ReadFile(r.setAsidePath), original);
    // key0 comes from the damaged header case and a from the foreign table case; neither may leak
    // into the fresh store.
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_FALSE(store.HasKey("a"));

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save()) << store.lastError();
    store.Close();
    // A second open without recovery shows that the fresh store left a sound file at the original
    // path.
    auto again = store.Open(path);
    EXPECT_TRUE(again.ok && !again.recovered) << again.error;
    EXPECT_EQ(store.GetInt("fresh"), 1);
  }
}

// One damaged page in the middle of the file costs only the values kept on that page: every
// other row is copied into the fresh store, which keeps them on disk.
TEST(PreferenceStoreOpenTest, DamagedPageLosesOnlyItsOwnRows) {
  TempDir dir;
  const std::string path = (dir / "prefs.db").string();
  // Gives every row a distinct value of 66 bytes that can be found in the raw file: valueOf(150)
  // is "v0150-" followed by 60 p's.
  auto valueOf = [](int i) {
    char head[16];
    std::snprintf(head, sizeof head, "v%04d-", i);
    return std::string(head) + std::string(60, 'p');
  };
  // 300 values of 66 bytes are 19,800 bytes, so the rows spread over several 4096-byte pages and
  // one page can be lost without the others.
  constexpr int kRows = 300;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(path).ok);
    for (int i = 0; i < kRows; ++i) s.SetString("key" + std::to_string(i), valueOf(i));
    ASSERT_TRUE(s.Save());
  }
  std::string bytes = ReadFile(path);
  const size_t hit = bytes.find(valueOf(kRows / 2));
  ASSERT_NE(hit, std::string::npos);
  // Rounds the offset down to the start of its page: a hit at 9000 gives 9000 / 4096 = 2, so page
  // is 8192.
  const size_t page = hit / 4096 * 4096;
  // Page 0 holds the file header and the schema, so damage there would cost more than a page of
  // rows.
  ASSERT_GT(page, 0u);
  std::vector<int> lost;
  for (int i = 0; i < kRows; ++i) {
    const size_t at = bytes.find(valueOf(i));
    // A value that is not found gives npos, which fails the upper bound and is not counted as
    // lost.
    if (at >= page && at < page + 4096) lost.push_back(i);
  }
  bytes[page] = '\x7f';  // not a page type SQLite knows
  WriteFile(path, bytes);

  PreferenceStore store;
  auto r = store.Open(path);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.recovered);
  EXPECT_EQ(ReadFile(r.setAsidePath), bytes);
  // The count must be exact: with 50 values on the damaged page, 250 rows are salvaged. The
  // message must contain the same number.
  EXPECT_EQ(r.salvagedRows, kRows - static_cast<int>(lost.size()));
  EXPECT_NE(r.error.find(std::to_string(r.salvagedRows)), std::string::npos) << r.error;
  // The rows are checked after another open, so salvaged values held only in memory would fail.
  store.Close();
  ASSERT_TRUE(store.Open(path).ok);
  for (int i = 0; i < kRows; ++i) {
    const bool gone = std::find(lost.begin(), lost.end(), i) != lost.end();
    EXPECT_EQ(store.GetString("key" + std::to_string(i)), gone ? "" : valueOf(i)) << i;
  }
}

// A store that cannot be written is read as it is; its changes live in memory only and the
// file is never touched.
TEST(PreferenceStoreOpenTest, ReadOnlyStoreLoadsTheFileAndNeverWritesIt) {
  TempDir dir;
  const std::string path = (dir / "prefs.db").string();
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(path).ok);
    s.SetInt("coins", 250);
    ASSERT_TRUE(s.Save());
  }
  const std::string before = ReadFile(path);
  // Shared by both ways of becoming read-only. Save must return false and the file must keep its
  // bytes, while the new value 300 is still readable from memory.
  auto check = [&](PreferenceStore& store, const PreferenceStore::OpenResult& r) {
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.readOnly);
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(store.GetInt("coins"), 250);
    store.SetInt("coins", 300);
    EXPECT_EQ(store.GetInt("coins"), 300);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadFile(path), before);
  };
  {
    PreferenceStore store;
    check(store, store.Open(path, PreferenceStore::Access::ReadOnly));
  }
  if (geteuid() != 0) {  // root writes through any permission bits
    // Only the directory loses its write permission. That is enough to stop SQLite from creating a
    // journal beside the file, so a default Open has to fall back to read-only by itself.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    PreferenceStore store;
    check(store, store.Open(path));
    // Restored so that TempDir can delete the contents. A failed ASSERT inside check returns from
    // the lambda alone, so this line is still reached.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  }
  PreferenceStore missing;
  const std::string none = (dir / "none.db").string();
  // A missing file opened read-only is no error, but it must not be created either.
  auto r = missing.Open(none, PreferenceStore::Access::ReadOnly);
  EXPECT_TRUE(r.ok && r.readOnly) << r.error;
  EXPECT_FALSE(std::filesystem::exists(none));
}

TEST(PreferenceStoreOpenTest, SecondBadFileDoesNotOverwriteTheFirstOneSetAside) {
  TempDir dir;
  std::string path = (dir / "prefs.db").string();
  WriteFile(path, "first bad file, long enough to be looked at by sqlite...............................");
  PreferenceStore store;
  auto first = store.Open(path);
  ASSERT_TRUE(first.recovered) << first.error;
  store.Close();
  WriteFile(path, "second bad file, long enough to be looked at by sqlite..............................");
  auto second = store.Open(path);
  ASSERT_TRUE(second.recovered) << second.error;
  // With one fixed name for files set aside, the second recovery would replace the first file.
  EXPECT_NE(first.setAsidePath, second.setAsidePath);
  EXPECT_EQ(ReadFile(first.setAsidePath).substr(0, 5), "first");
  EXPECT_EQ(ReadFile(second.setAsidePath).substr(0, 6), "second");
}

TEST(PreferenceStoreOpenTest, EmptyFileIsAnEmptyStoreNotADamagedOne) {
  TempDir dir;
  std::string path = (dir / "prefs.db").string();
  WriteFile(path, "");
  PreferenceStore store;
  auto r = store.Open(path);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.recovered) << r.error;
}

// Another writer holding the file: opening reports it without setting the file aside, and a
// save that cannot get through keeps its changes for the next try.
TEST(PreferenceStoreOpenTest, LockedFileIsBusyNotDamaged) {
  TempDir dir;
  std::string path = (dir / "prefs.db").string();
  PreferenceStore writer;
  ASSERT_TRUE(writer.Open(path).ok);
  writer.SetInt("kept", 5);
  ASSERT_TRUE(writer.Save());

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // EXCLUSIVE takes the lock at once instead of at the first write, so both the open and the save
  // below run into it.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  PreferenceStore other;
  auto r = other.Open(path);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.recovered) << r.error;
  EXPECT_FALSE(r.error.empty());

  // The pending state is a clear followed by one set. A failed save has to keep the clear too, or
  // the old kept row would reappear after the retry.
  writer.SetInt("kept", 6);
  writer.DeleteAll();
  writer.SetString("after", "clear");
  EXPECT_FALSE(writer.Save());
  EXPECT_FALSE(writer.lastError().empty());
  EXPECT_TRUE(writer.hasUnsavedChanges());

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // Nothing is set again before this call, so what it writes is what the failed save kept.
  ASSERT_TRUE(writer.Save()) << writer.lastError();
  EXPECT_TRUE(writer.lastError().empty());
  auto later = other.Open(path);
  ASSERT_TRUE(later.ok) << later.error;
  // kept was on disk as 5 before the lock, so its absence proves that the retried save carried out
  // DeleteAll.
  EXPECT_FALSE(other.HasKey("kept"));
  EXPECT_EQ(other.GetString("after"), "clear");
}

// The guarantee the game relies on: once Save() has returned, a kill cannot take the value back,
// and a kill in the middle of a later save leaves a readable store.
TEST(PreferenceStoreCrashTest, SavedValueSurvivesKillOfTheWritingProcess) {
  TempDir dir;
  std::string path = (dir / "prefs.db").string();
  // The child sends one byte after Save has returned, so the parent's read blocks until the value
  // is supposed to be durable.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test run
    PreferenceStore child;
    // _exit skips destructors; a normal return would let the child's copy of dir delete the
    // directory the parent still needs. The codes 2, 3 and 4 tell which step failed.
    if (!child.Open(path).ok) _exit(2);
    child.SetString("saved", "kept after kill");
    child.SetInt("best", 1234);
    if (!child.Save()) _exit(3);
    char one = 1;
    if (write(fds[1], &one, 1) != 1) _exit(4);
    // Keep committing later values so the kill can land inside a transaction: whichever of them
    // made it is fine, a damaged store is not.
    for (int i = 0;; ++i) {
      // The size of blob follows from counter, for example counter 7 gives 1007 bytes, so the
      // parent can tell whether both come from the same save.
      child.SetInt("counter", i);
      child.SetString("blob", std::string(static_cast<size_t>(1000 + i % 5000), 'b'));
      child.Save();
    }
  }
  // The parent must close its own write end, otherwise read would hang if the child died without
  // sending the byte.
  close(fds[1]);
  char byte = 0;
  ssize_t got = read(fds[0], &byte, 1);
  close(fds[0]);
  // Kill and wait come before the ASSERT below, so a failure leaves no child running.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(got, 1) << "child ended early, status " << status;
  // The child loops forever once it has sent the byte, so any other ending means that it stopped
  // by itself.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  PreferenceStore store;
  auto r = store.Open(path);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.recovered) << r.error;
  EXPECT_EQ(store.GetString("saved"), "kept after kill");
  EXPECT_EQ(store.GetInt("best"), 1234);
  // The kill may land before the first counter save commits, so a missing counter is a valid
  // outcome.
  if (store.HasKey("counter")) {
    int counter = store.GetInt("counter", -1);
    EXPECT_GE(counter, 0);
    // Both keys are written in one transaction, so they always agree.
    EXPECT_EQ(store.GetString("blob").size(), static_cast<size_t>(1000 + counter % 5000));
  }
}

}  // namespace
}  // namespace zv
