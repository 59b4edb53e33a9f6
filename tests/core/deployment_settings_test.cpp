/*
 * Turns TOML text into server settings and checks both what is read and how a refusal is reported.
 * A missing file is a normal case that yields the local defaults, while a file that is there but
 * wrong yields an error and keeps the default score server. The last test leaves out parsing and
 * hands settings straight to Modules, whose links are shared by the whole process and so have to
 * be restored afterwards.
 */
#include "core/deployment_settings.h"

#include <gtest/gtest.h>

#include "../platform/storage/temp_dir.h"
#include "core/modules.h"

namespace zv {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(DeploymentSettings, MissingFileGivesLocalDefaults) {
  TempDir dir;
  // Nothing is written to the new directory. fromFile is what tells this result from a good file,
  // since ok() is true for both.
  const auto r = DeploymentSettings::LoadFile(dir / "zelvoran.toml");
  EXPECT_TRUE(r.ok());
  EXPECT_FALSE(r.fromFile);
  EXPECT_EQ(r.settings.scoreServer, "http://127.0.0.1:8600");
  EXPECT_EQ(r.settings.linkServer, "http://127.0.0.1:8600");
}

// Unknown tables such as [window] are passed over, but an unknown key inside [servers] is an
// error, as the "typo" case below shows.
TEST(DeploymentSettings, ReadsTheServersTableAndIgnoresOtherTables) {
  TempDir dir;
  WriteFile(dir / "zelvoran.toml",
            "[window]\nvsync = true\n\n[servers]\nscore = \"https://scores.example.org/\"\nlinks = \"https://links.example.org\"\n");
  const auto r = DeploymentSettings::LoadFile(dir / "zelvoran.toml");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.fromFile);
  EXPECT_EQ(r.settings.scoreServer, "https://scores.example.org") << "a trailing slash would double in the links";
  EXPECT_EQ(r.settings.linkServer, "https://links.example.org");
  EXPECT_EQ(r.settings.shareLink, DeploymentSettings::kDefaultShareLink) << "an absent key keeps its default";
}

TEST(DeploymentSettings, RefusesBadFilesWithAReason) {
  struct Case {
    const char* label;
    std::string text;
    const char* mentions;
  };
  // Each text breaks one rule. The last has a good score before the value that is nested too deep,
  // yet the default is still expected, so nothing from a refused file is kept.
  const Case cases[] = {
      {"not toml", "[servers\nscore = ", "not a valid TOML file"},
      {"wrong type", "[servers]\nscore = 8600\n", "servers.score must be a non-empty string"},
      {"empty", "[servers]\nlinks = \"\"\n", "servers.links must be a non-empty string"},
      {"typo", "[servers]\nscores = \"http://x\"\n", "unknown key servers.scores"},
      {"not a table", "servers = \"http://x\"\n", "[servers] must be a table"},
      {"privacy not a web page", "[servers]\nprivacy = \"file:///etc/passwd\"\n", "servers.privacy must be an http"},
      {"nested too deep", "[servers]\nscore = \"http://x\"\nx = " + std::string(10000, '[') + std::string(10000, ']'),
       "nested more than"},
  };
  for (const Case& c : cases) {
    const auto r = DeploymentSettings::Parse(c.text, "game.toml");
    EXPECT_FALSE(r.ok()) << c.label;
    // The message must name the source given to Parse and the exact problem. Searching for parts
    // of it leaves the rest of the wording free.
    EXPECT_NE(r.error.find("game.toml"), std::string::npos) << c.label << ": " << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.label << ": " << r.error;
    EXPECT_EQ(r.settings.scoreServer, DeploymentSettings::kDefaultScoreServer) << c.label;
  }
}

TEST(DeploymentSettings, LinksFollowTheConfiguredHosts) {
  DeploymentSettings s;
  // Filled in directly, these addresses do not pass through the parser that drops a trailing
  // slash, so they are written without one.
  s.scoreServer = "https://scores.example.org";
  s.linkServer = "https://links.example.org";
  s.shareLink = "https://short.example.org/zv";
  Modules::ApplyDeploymentSettings(s);
  EXPECT_EQ(Modules::linkPost, "https://scores.example.org/PostScoreZV.php");
  EXPECT_EQ(Modules::linkGet, "https://scores.example.org/GetScoreZV.php");
  EXPECT_EQ(Modules::linkGetCountry, "https://scores.example.org/GetScoreCountryZV.php");
  EXPECT_EQ(Modules::linkGetDataMultiplayer, "https://scores.example.org/GetDataMultiplayerZV.php");
  EXPECT_EQ(Modules::linkGetMissions, "https://scores.example.org/GetMissions.php");
  EXPECT_EQ(Modules::linkGetChallenge, "https://scores.example.org/GetChallenge.php");
  // The icon and the change link come from the link host; the score, mission and challenge links
  // above use the score host.
  EXPECT_EQ(Modules::linkIconGame, "https://links.example.org/Others/Icons/IconBrimvale.png");
  EXPECT_EQ(Modules::linkChange, "https://links.example.org/Others/ChangeLink.php");
  // This one is only a query with no host, so neither server setting shows in it.
  EXPECT_EQ(Modules::linkStoreGame, "?index=0");
  EXPECT_EQ(Modules::linkShortFB, "https://short.example.org/zv");
  Modules::RestoreDefaults();
}

}  // namespace
}  // namespace zv
