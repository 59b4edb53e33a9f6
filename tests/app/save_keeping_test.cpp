// The save across launches when its files are lost, damaged or cannot be written, and the look
// at it (--print-save) that must leave it exactly as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "game_process.h"
#include "platform/storage/preference_store.h"
#include "progression/save_load_data.h"

namespace {

namespace fs = std::filesystem;
using namespace zv::testing;
using nlohmann::json;
using zv::PreferenceStore;

constexpr const char* kDay1 = "2026-12-23T10:00:00";
constexpr const char* kDay2 = "2026-12-24T10:00:00";

// Every file of the directory with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) files[e.path().string()] = ReadText(e.path());
  return files;
}

class SaveKeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zv-keep-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    data = dir / "data";
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  // A first start: the record's first commit (the day marker) is made.
  void FirstStart() {
    const GameOutcome o = RunGameToEnd(Args("--frames 60", kDay1));
    ASSERT_EQ(o.exitCode, 0) << o.output;
    id = ReadText(data / "device_id");
    ASSERT_EQ(id.size(), 33u) << id;
  }
  std::string Args(const std::string& extra, const char* clock) const {
    return "--headless " + extra + " --clock " + clock + " --data-dir " + data.string();
  }
  json PrintSave(std::string* output) const {
    const GameOutcome o = RunGameToEnd(Args("--print-save", kDay2));
    *output = o.output;
    const size_t start = o.output.find("{\n");
    if (o.exitCode != 0 || start == std::string::npos) return nullptr;
    return json::parse(o.output.substr(start), nullptr, false);
  }
  fs::path dir, data;
  std::string id;
};

TEST_F(SaveKeepingTest, ALostOrDamagedIdFileComesBackFromTheStore) {
  const std::vector<std::pair<const char*, std::string>> cases = {{"missing", ""}, {"damaged", "not an id\n"}};
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(data);
    FirstStart();
    if (damage.empty())
      fs::remove(data / "device_id");
    else
      WriteTextForTest(data / "device_id", damage);

    std::string output;
    const json save = PrintSave(&output);
    ASSERT_TRUE(save.is_object()) << output;
    EXPECT_NE(output.find("recovered the id"), std::string::npos) << output;
    EXPECT_EQ(save["store"]["unverified"], json::array()) << "the save no longer verifies";
    EXPECT_EQ(fs::exists(data / "device_id"), !damage.empty()) << "a look at the save wrote the id";

    ASSERT_EQ(RunGameToEnd(Args("--frames 5", kDay2)).exitCode, 0);
    EXPECT_EQ(ReadText(data / "device_id"), id);
  }
}

TEST_F(SaveKeepingTest, AnIdHeldNowhereIsToldToThePlayer) {
  FirstStart();
  fs::remove(data / "device_id");
  {
    PreferenceStore prefs;
    ASSERT_TRUE(prefs.Open((data / "prefs.db").string()).ok);
    ASSERT_TRUE(prefs.HasKey("DeviceId")) << "the id was not kept with the first save";
    prefs.DeleteKey("DeviceId");
    ASSERT_TRUE(prefs.Save());
  }
  std::string output;
  const json save = PrintSave(&output);
  ASSERT_TRUE(save.is_object()) << output;
  EXPECT_NE(output.find("device id: lost"), std::string::npos) << output;
  EXPECT_NE(save["store"]["unverified"], json::array());
}

// Run on the next day, a look at the save must not use up that day's reset, nor create the
// directory of a player who has none.
TEST_F(SaveKeepingTest, PrintSaveWritesNothing) {
  std::string output;
  EXPECT_TRUE(PrintSave(&output).is_object()) << output;
  EXPECT_FALSE(fs::exists(data)) << output;

  FirstStart();
  const auto before = Snapshot(data);
  const json save = PrintSave(&output);
  ASSERT_TRUE(save.is_object()) << output;
  EXPECT_EQ(Snapshot(data), before);
  EXPECT_EQ(save["store"]["keys"]["DeviceId"], "(kept, 32 characters)") << "the id is shown in the clear";
}

// A data directory that cannot be written: the saved coins are played with, and the player is
// told that nothing will be kept.
TEST_F(SaveKeepingTest, AReadOnlyDataDirectoryPlaysTheSaveAsItIs) {
  FirstStart();
  const std::string key = id.substr(0, zv::SaveLoadData::kDeviceKeyLength);
  {
    PreferenceStore prefs;
    ASSERT_TRUE(prefs.Open((data / "prefs.db").string()).ok);
    prefs.SetString("SaveCoin", "777");
    prefs.SetString("SaveCoinmh", zv::SaveLoadData::MaHoaVigenere("777", key));
    ASSERT_TRUE(prefs.Save());
  }
  const auto before = Snapshot(data);
  // Root writes through permission bits, so the game then runs as nobody, who may read the
  // directory but not write to it.
  std::string prefix;
  if (::geteuid() == 0) {
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    fs::permissions(dir, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
  } else {
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const fs::path dump = fs::temp_directory_path() / ("zv-keep-dump-" + std::to_string(::getpid()) + ".json");
  const GameOutcome o = RunGameToEnd(Args("--frames 120 --dump " + dump.string(), kDay2), prefix);
  fs::permissions(data, fs::perms::owner_all);
  ASSERT_EQ(o.exitCode, 0) << o.output;
  EXPECT_NE(o.output.find("nothing will be saved"), std::string::npos) << o.output;
  const json state = json::parse(ReadText(dump), nullptr, false);
  fs::remove(dump);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["Modules"]["totalCoin"], 777);
  EXPECT_EQ(Snapshot(data), before);
}

}  // namespace
