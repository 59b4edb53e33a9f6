/*
 * Parses small TOML texts and checks either the resulting config or the error. One test sets some
 * keys in each section and expects defaults elsewhere; the other feeds in mistakes, which must
 * fail with a message that helps to find them.
 */
#include <gtest/gtest.h>

#include "score/server_config.h"

namespace zv::score {
namespace {

TEST(ServerConfig, ReadsEverySectionAndKeepsDefaultsForTheRest) {
  const auto r = ServerConfig::Parse(R"(
[server]
port = 9000
database = "/var/lib/zv/score.db"
store = "postgresql"
trust_forwarded_for = true
[rankings]
tables = ["useZelvoran", "useZelvoranBeta"]
list_rows = 50
[postgresql]
connection = "dbname=zelvoran"
list_replica = "host=replica dbname=zelvoran"
[rate_limit]
burst = 10
per_second = 0.5
)",
                                     "score.toml");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.config.port, 9000);
  // The text sets neither the host nor the body limit of 4096 checked below, so both values are
  // defaults.
  EXPECT_EQ(r.config.host, "127.0.0.1");
  EXPECT_EQ(r.config.database, "/var/lib/zv/score.db");
  EXPECT_EQ(r.config.service.games.size(), 2u);
  EXPECT_EQ(r.config.service.maxListRows, 50);
  EXPECT_DOUBLE_EQ(r.config.rateLimit.burst, 10.0);
  EXPECT_DOUBLE_EQ(r.config.rateLimit.perSecond, 0.5);
  EXPECT_EQ(r.config.http.maxBodyBytes, 4096u);
  EXPECT_EQ(r.config.store, "postgresql");
  EXPECT_EQ(r.config.postgres.connection, "dbname=zelvoran");
  EXPECT_EQ(r.config.postgres.listReplica, "host=replica dbname=zelvoran");
  EXPECT_TRUE(r.config.http.trustForwardedFor);
}

TEST(ServerConfig, MistakesNameTheFileAndTheKey) {
  // mention is a piece of text the error must contain. Unknown keys and sections are refused, so
  // the typo "prot" cannot quietly leave the port at its default. 70000 is above 65535, the
  // highest port, and "8600" in quotes is a string. Choosing postgresql makes its connection
  // required. Deep nesting is reported with its place: the brackets stand on the fourth line of
  // their text.
  const struct {
    std::string text;
    const char* mention;
  } cases[] = {
      {"[server]\nprot = 9000\n", "server.prot"},
      {"[server]\nport = 70000\n", "server.port"},
      {"[server]\nport = \"8600\"\n", "server.port"},
      {"[rankings]\ntables = []\n", "rankings.tables"},
      {"[ratelimit]\nburst = 3\n", "[ratelimit]"},
      {"[server\n", "not a valid TOML"},
      {"[server]\nstore = \"mysql\"\n", "server.store"},
      {"[server]\nstore = \"postgresql\"\n", "postgresql.connection"},
      {"[server]\ntrust_forwarded_for = 1\n", "server.trust_forwarded_for"},
      {"[server]\nport = 8600\n[rankings]\ntables = " + std::string(10000, '[') + std::string(10000, ']'),
       "score.toml:4: nested more than"},
      {"[server" + std::string(10000, '.') + "]\n", "nested more than"},
  };
  for (const auto& c : cases) {
    // Two of the texts are over 10000 characters long, so the trace shows only the beginning.
    SCOPED_TRACE(c.text.substr(0, 40));
    const auto r = ServerConfig::Parse(c.text, "score.toml");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("score.toml"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace zv::score
