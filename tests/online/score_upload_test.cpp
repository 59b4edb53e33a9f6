// The score upload and the country list the run's ladder is made from, against the real score
// server binary and, for answers it never gives, a loopback server of the test's own.
#include "online_fixture.h"
#include "online/load_list_enemy.h"
#include "online/score_protocol.h"

namespace zv {
namespace {

using test::OnlineRig;
using test::ScriptServer;

class ScoreUpload : public OnlineRig {
 protected:
  LoadListEnemy* NewLoader(const std::string& name = "ListResources") {
    return engine.world().CreateGameObject(name)->AddComponent<LoadListEnemy>();
  }
  // The value of one field of a posted form.
  static std::string Field(const std::string& form, const std::string& name) {
    // The first field of that name wins. The marker "<missing>" keeps a field that was not posted
    // apart from one posted empty.
    for (const auto& [key, value] : ParseForm(form))
      if (key == name) return value;
    return "<missing>";
  }
  // Pairs in a vector, not a map, keep the posted order and any repeated field, so a test can
  // compare a whole form. "a=1&b" gives {"a","1"} and {"b",""}.
  static std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& form) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    // The comparison includes the end, so a form ending in "&" yields a last empty pair instead of
    // hiding it. After the last piece start is size + 1, which ends the loop.
    while (start <= form.size()) {
      size_t end = form.find('&', start);
      if (end == std::string::npos) end = form.size();
      const std::string pair = form.substr(start, end - start);
      const size_t eq = pair.find('=');
      // Only the value is decoded, and the flag also turns "+" into a space. With no "=",
      // substr(0, npos) takes the whole piece as the key.
      out.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
      start = end + 1;
    }
    return out;
  }
  // Memory and disk start out equal, so a later difference on disk comes from the code under test.
  void SetTallies(int win, int lose, int fail) {
    Modules::winNow = win;
    Modules::loseNow = lose;
    Modules::failNow = fail;
    Modules::SaveRaceTallies();
  }
  // One text holds all three tallies in the order win;lose;fail.
  static std::string SavedTallies() { return SaveLoadData::LoadData("SaveRaceTallies", true); }
};

// The upload takes off the numbers it sent instead of setting the tallies to zero. It sends 2
// wins, a third is won on the way, and 3 - 2 leaves 1 for the next upload.
TEST_F(ScoreUpload, TheRealServerStoresTheUploadAndOnlyItsTalliesAreTakenOff) {
  StartServer();
  SetTallies(2, 1, 1);
  Modules::totalScore = 700;
  LoadListEnemy* loader = NewLoader();
  loader->CallStart();
  Modules::winNow += 1;  // a race won while the upload is on its way
  ASSERT_TRUE(RunUntil([&] { return loader->uploadEnded(); }));
  EXPECT_TRUE(loader->statusPost);
  EXPECT_EQ(Modules::winNow, 1);
  EXPECT_EQ(Modules::loseNow, 0);
  EXPECT_EQ(Modules::failNow, 0);
  EXPECT_EQ(SavedTallies(), "1;0;0") << "the tallies on disk follow the answer";
  // The country list follows and holds the own row (never detected: everyone's list).
  ASSERT_TRUE(RunUntil([&] { return !Modules::fbHighScore.empty(); }));
  ASSERT_EQ(Modules::fbHighScore.size(), 1u);
  EXPECT_EQ(Modules::fbNameEnemy[0], "Runner");
  EXPECT_EQ(Modules::fbHighScore[0], 700.0f);
}

// The test's server answers each row with the same HTTP success, so only the body decides. A
// different case or a trailing line break is already not "Done", and the races stay for a later
// try.
TEST_F(ScoreUpload, AnythingButTheExactWordDoneKeepsTheTallies) {
  ScriptServer& web = StartWeb();
  for (const char* answer : {"done", "Done\n", "", "Error: storage failed"}) {
    SCOPED_TRACE(testing::Message() << '"' << answer << '"');
    web.Answer("PostScoreZV", answer);
    SetTallies(3, 2, 1);
    LoadListEnemy* loader = NewLoader();
    loader->CallStart();
    ASSERT_TRUE(RunUntil([&] { return loader->uploadEnded(); }));
    EXPECT_FALSE(loader->statusPost);
    EXPECT_EQ(Modules::winNow, 3);
    EXPECT_EQ(Modules::loseNow, 2);
    EXPECT_EQ(Modules::failNow, 1);
    EXPECT_EQ(SavedTallies(), "3;2;1");
    engine.world().Destroy(loader->gameObject());
  }
}

TEST_F(ScoreUpload, TalliesNotYetUploadedComeBackWithTheSaveRecord) {
  SetTallies(4, 0, 2);
  // The defaults wipe the tallies in memory, so the values checked below can only come from the
  // saved record.
  Modules::RestoreDefaults();
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::winNow, 4);
  EXPECT_EQ(Modules::loseNow, 0);
  EXPECT_EQ(Modules::failNow, 2);
}

// Both loaders start before any answer has arrived. If each took the tallies at its start, the
// same three wins would be sent twice.
TEST_F(ScoreUpload, OwnersUploadingTogetherSendTheRacesOnce) {
  StartServer();
  SetTallies(3, 0, 0);
  LoadListEnemy* first = NewLoader("First");
  LoadListEnemy* second = NewLoader("Second");
  first->CallStart();
  second->CallStart();
  ASSERT_TRUE(RunUntil([&] { return first->uploadEnded() && second->uploadEnded(); }));
  // The second upload is still made and accepted; it just has no wins left to add.
  EXPECT_TRUE(first->statusPost && second->statusPost);
  EXPECT_EQ(Modules::winNow, 0);
  // The racers' ranking counts three wins, not six.
  auto request = client->PostForm(Modules::linkGetDataMultiplayer, ScoreProtocol::ListForm());
  ASSERT_TRUE(RunUntil([&] { return request->isDone(); }));
  const auto rows = ScoreProtocol::ParseList(request->body());
  ASSERT_EQ(rows.size(), 1u) << request->body();
  // In the racers' list the score column holds the wins the server has added up.
  EXPECT_EQ(rows[0].score, "3");
}

TEST_F(ScoreUpload, ASecondUploadWaitsForTheFirstOnTheWire) {
  ScriptServer& web = StartWeb();
  web.Answer("PostScoreZV", "Done");
  // The delay keeps the first upload open over many frames. A second one that did not wait would
  // overlap it and raise maxInFlight to 2.
  web.SetDelay(std::chrono::milliseconds(150));
  SetTallies(1, 0, 0);
  LoadListEnemy* first = NewLoader("First");
  LoadListEnemy* second = NewLoader("Second");
  first->CallStart();
  second->CallStart();
  ASSERT_TRUE(RunUntil([&] { return first->uploadEnded() && second->uploadEnded(); }));
  EXPECT_EQ(web.maxInFlight(), 1);
  const auto forms = web.Forms("PostScoreZV");
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(Field(forms[0], "win"), "1");
  // The second form is filled in only after the first answer has taken its win off, 1 - 1 = 0.
  EXPECT_EQ(Field(forms[1], "win"), "0") << "the second carries what the first left";
}

TEST_F(ScoreUpload, AFailedOrSkippedUploadStillLoadsTheCountryList) {
  ScriptServer& web = StartWeb();
  web.Answer("PostScoreZV", "Error");
  web.Answer("GetScoreCountryZV", "Ana;Null;900\nBo;Null;50");
  struct Case {
    const char* deviceId;
    size_t uploads;
  };
  // Two ways to store nothing: the server answers with an error after one request, or the device
  // id is "Null" and no request is sent. In both, uploadEnded must still turn true, since the
  // country list comes after it.
  for (const Case c : {Case{test::kDeviceId, 1}, Case{"Null", 0}}) {
    SCOPED_TRACE(c.deviceId);
    Device::Set(dir.path(), c.deviceId);
    // The server keeps the forms of all rows, so each row counts only what it added.
    const size_t uploadsBefore = web.Forms("PostScoreZV").size();
    SetTallies(2, 0, 0);
    Modules::totalScore = 100;
    LoadListEnemy* loader = NewLoader();
    loader->CallStart();
    ASSERT_TRUE(RunUntil([&] { return loader->uploadEnded(); }));
    EXPECT_FALSE(loader->statusPost) << "nothing was stored";
    EXPECT_EQ(web.Forms("PostScoreZV").size() - uploadsBefore, c.uploads);
    EXPECT_EQ(Modules::winNow, 2);
    ASSERT_TRUE(RunUntil([&] { return !Modules::fbHighScore.empty(); })) << "the list never came";
    // The best score is 100, so Ana with 900 is on the ladder and Bo with 50 is dropped.
    EXPECT_EQ(Modules::fbNameEnemy, std::vector<std::string>{"Ana"});
    engine.world().Destroy(loader->gameObject());
  }
}

TEST_F(ScoreUpload, TheFormsCarryTheirFieldsInOrderWithNullForWhatIsMissing) {
  ScriptServer& web = StartWeb();
  web.Answer("PostScoreZV", "Done");
  struct Case {
    float best;
    const char* sent;
  };
  // With no picture link set, the form is expected to carry the word Null, so the field is never
  // left blank.
  Modules::fbLinkAvatar = "";
  SetTallies(5, 6, 7);
  size_t lists = 0;
  // The score is sent as a whole number, and a half goes to the even neighbour: 1234.5 becomes
  // 1234 but 1235.5 becomes 1236. 99.4 rounds down to 99.
  for (const Case c : {Case{1234.5f, "1234"}, Case{1235.5f, "1236"}, Case{99.4f, "99"}}) {
    Modules::totalScore = c.best;
    LoadListEnemy* loader = NewLoader();
    loader->CallStart();
    ++lists;
    // The list is requested after the upload has ended, so once its form is there, the last upload
    // form belongs to this row.
    ASSERT_TRUE(RunUntil([&] { return web.Forms("GetScoreCountryZV").size() == lists; }));
    const std::string upload = web.Forms("PostScoreZV").back();
    EXPECT_EQ(Field(upload, "score"), c.sent) << c.best;
    engine.world().Destroy(loader->gameObject());
  }
  // The first form is the one to compare: its "Done" takes 5, 6 and 7 off the tallies, and the
  // later uploads no longer carry them.
  const auto upload = ParseForm(web.Forms("PostScoreZV").front());
  const std::vector<std::pair<std::string, std::string>> expected{
      {"table", "useZelvoran"}, {"idUser", test::kDeviceId}, {"name", "Runner"}, {"avatar", "Null"},
      {"score", "1234"},        {"country", "Null"},         {"win", "5"},       {"lose", "6"},
      {"fail", "7"}};
  EXPECT_EQ(upload, expected);
  const auto country = ParseForm(web.Forms("GetScoreCountryZV").front());
  const std::vector<std::pair<std::string, std::string>> expectedCountry{
      {"table", "useZelvoran"}, {"limit", "30"}, {"country", "Null"}};
  EXPECT_EQ(country, expectedCountry);
}

TEST_F(ScoreUpload, TheLadderKeepsThePlayersAtOrAboveTheBestScoreInServerOrder) {
  Modules::totalScore = 400;
  // With a best of 400, C's equal score stays and D's 300 goes. The blank line in the middle does
  // not end the reading, and the line without fields is skipped.
  LoadListEnemy::FillLadder("A;Null;900\nB;http://x/b.png;500\n\nC;Null;400\nD;Null;300\nbroken line\n");
  EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{900, 500, 400}));
  EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"Null", "http://x/b.png", "Null"}));
  for (const char* nothing : {"null", ""}) {
    Modules::fbHighScore.clear();
    LoadListEnemy::FillLadder(nothing);
    EXPECT_TRUE(Modules::fbHighScore.empty());
  }
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Text fields from players cannot add a row or a field to anybody's list.
TEST_F(ScoreUpload, HostileNamesAndLinksCannotForgeRowsOrFields) {
  StartServer();
  // Each player brings characters that mean something to a list or a query: semicolons, a line
  // break, quotes, or a carriage return with a line break.
  const std::pair<const char*, const char*> players[] = {
      {"Eve;http://x/a.png;999999", "http://x/a.png;999999"},
      {"Mal\nForged;Null;888888", "http://x/b.png\nForged;Null;1"},
      {"Bob\"'); DROP TABLE players;--", "http://x/c.png' OR '1'='1"},
      {"Ann\r\nRow;Null;777", "Null"},
  };
  int n = 0;
  for (const auto& [name, avatar] : players) {
    // 32 characters, as long as the fixture's id, and different for each player, so the server
    // keeps four rows instead of updating one. The digit is made from n, which works up to 9.
    const std::string id = "ab" + std::string(30, static_cast<char>('0' + n));
    Device::Set(dir.path(), id);
    Modules::fbName = name;
    Modules::fbLinkAvatar = avatar;
    Modules::totalScore = static_cast<float>(100 + n);
    // Set again for each player, because the accepted upload before it took its win off.
    Modules::winNow = 1;
    LoadListEnemy* loader = NewLoader();
    loader->CallStart();
    ASSERT_TRUE(RunUntil([&] { return loader->uploadEnded(); }));
    EXPECT_TRUE(loader->statusPost) << name;
    engine.world().Destroy(loader->gameObject());
    ++n;
  }
  for (const std::string& url : {Modules::linkGetCountry, Modules::linkGetDataMultiplayer, Modules::linkGet}) {
    const HttpFormFields form = url == Modules::linkGetCountry ? ScoreProtocol::CountryListForm("Null") : ScoreProtocol::ListForm();
    auto request = client->PostForm(url, form);
    ASSERT_TRUE(RunUntil([&] { return request->isDone(); }));
    const std::string& body = request->body();
    SCOPED_TRACE(url + "\n" + body);
    std::vector<std::string> lines;
    // The body is cut by hand because ParseList could skip a malformed line and hide it from the
    // count. Without a final line break, find returns npos and min turns that into the end of the
    // body.
    for (size_t start = 0; start < body.size();) {
      const size_t end = std::min(body.find('\n', start), body.size());
      lines.push_back(body.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u) << "one line per player";
    for (const std::string& line : lines) {
      // Two semicolons mean exactly three fields, so no name or link has brought one of its own
      // into the row.
      EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 2) << line;
      EXPECT_EQ(line.find('\r'), std::string::npos);
    }
    // True scores here are 100 to 103, or 1 win, so three digits are enough, while the forged
    // 999999 and 888888 would be longer. The forged 777 would pass here, but it would add a line
    // and fail the count above.
    for (const ScoreRow& row : ScoreProtocol::ParseList(body)) EXPECT_TRUE(row.score.size() <= 3) << row.score;
  }
}

}  // namespace
}  // namespace zv
