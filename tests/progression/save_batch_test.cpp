// Saves that belong together reach the disk in one commit: a process killed between two of
// them must not keep the coins of a banked run without its best score, or a gift's coins
// without the gift's board.
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "platform/log/log.h"
#include "save_fixture.h"

namespace zv::testing_support {
namespace {

class SaveBatchTest : public SaveFixture {
 protected:
  // The keys of every commit made while fn runs, one set per commit, from the trace.
  std::vector<std::set<std::string>> Commits(const std::function<void()>& fn) {
    const std::string tracePath = (dir.path() / "trace.jsonl").string();
    std::string error;
    EXPECT_TRUE(Trace::Open(tracePath, &error)) << error;
    fn();
    Trace::Close();
    std::vector<std::set<std::string>> commits;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] != "save") continue;
      std::set<std::string> keys;
      for (const auto& [key, value] : event["changes"].items()) keys.insert(key);
      commits.push_back(keys);
    }
    return commits;
  }
};

TEST_F(SaveBatchTest, EachGroupOfSavesIsOneCommit) {
  Start();
  struct Case {
    const char* name;
    std::function<void()> save;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"banked run with a new best",
       [] {
         Modules::showScorePlay = false;
         Modules::coinPlayer = 12;
         Modules::scorePlayer = 5000.0f;
         Modules::BankRun();
       },
       {"SaveCoin", "SaveScore"}},
      {"first-crash gift", [] { Modules::ShowBonusFirst(); }, {"SaveCoin", "SaveSkisUnlock", "SaveBonusWinFirst"}},
      {"settings", [] { Modules::SaveSettingValue(); }, {"SaveSetLanguage", "SaveSetVolumeBG", "SaveCurvedWorld"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::set<std::string>> commits = Commits(c.save);
    ASSERT_EQ(commits.size(), 1u) << c.name;
    for (const std::string& key : c.keys) {
      EXPECT_TRUE(commits[0].count(key)) << c.name << ": " << key;
      EXPECT_TRUE(commits[0].count(key + "mh")) << c.name << ": " << key << "mh";
    }
  }
}

TEST_F(SaveBatchTest, NothingOfABatchIsOnDiskBeforeItEnds) {
  Start();
  const std::string file = (dir.path() / SaveLoadData::kStoreFileName).string();
  auto onDisk = [&file](const std::string& key) {
    PreferenceStore other;
    other.Open(file);
    return other.GetString(key, "<missing>");
  };
  {
    SaveLoadData::Batch outer;
    Modules::totalCoin = 77;
    Modules::SaveCoin();
    {
      SaveLoadData::Batch inner;
      Modules::totalKey = 3;
      Modules::SaveKey();
    }
    EXPECT_EQ(onDisk("SaveKey"), "<missing>") << "an inner batch waits for the outer one";
    EXPECT_EQ(onDisk("SaveCoin"), "<missing>");
  }
  EXPECT_EQ(onDisk("SaveCoin"), "77");
  EXPECT_EQ(onDisk("SaveKey"), "3");
}

}  // namespace
}  // namespace zv::testing_support
