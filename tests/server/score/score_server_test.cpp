/*
 * Sends requests through the score server and checks the exact status, text and order of what
 * comes back. Upload, Post and PostRaw send forms, and CountryList, WorldList and RacersList read
 * the results, so storage is judged by what the lists show and not by looking into the database.
 * Time and day come from clock_ and day_, which the tests set by hand to step through refills,
 * cache age and daily goals. The general suite runs on SQLite and PostgreSQL, the two with
 * tightened limits on SQLite alone. List expectations rely on a test starting with no stored
 * players.
 */
#include <gtest/gtest.h>

#include <future>

#include "score_server_fixture.h"

namespace zv::score::testing {
namespace {

// The fields are device id, name, avatar link and country. The text "Null" stands for no avatar
// and is repeated as it is in the lists. Dan is the one player here outside VN, which lets country
// lists differ from the world list.
const Player kAnna{"0a0a0a0a0a0a0a0a", "Anna", "https://img.example.org/anna.png", "VN"};
const Player kBen{"0b0b0b0b0b0b0b0b", "Ben", "Null", "VN"};
const Player kCara{"0c0c0c0c0c0c0c0c", "Cara", "Null", "VN"};
const Player kDan{"0d0d0d0d0d0d0d0d", "Dan", "Null", "FR"};

TEST_P(ScoreServerTest, StoredUploadsComeBackBestFirstAsNameAvatarScoreLines) {
  // Uploaded lowest first, so a list that merely kept arrival order would come out reversed. The
  // first element names std::pair, which gives the braced list its element type.
  for (auto [p, score] : {std::pair{kBen, 300}, {kAnna, 500}, {kCara, 900}}) {
    const Reply r = Upload(p, score);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "Done");
  }
  // The whole body is compared: rows are joined by a line feed, and one after the last row would
  // fail.
  EXPECT_EQ(CountryList("VN"), "Cara;Null;900\nAnna;https://img.example.org/anna.png;500\nBen;Null;300");
}

TEST_P(ScoreServerTest, NothingToShowIsTheWordNull) {
  EXPECT_EQ(CountryList("VN"), "null");
  EXPECT_EQ(WorldList(), "null");
  EXPECT_EQ(RacersList(), "null");
  Upload(kAnna, 100);  // no races yet: still not on the multiplayer ranking
  EXPECT_EQ(RacersList(), "null");
}

// A place among equal scores is set when the best is reached, not by the latest upload. Repeated
// and lower scores leave both the best and that moment alone, while the name is taken over
// regardless: after 500 and then 120 the row reads Annie with 500.
TEST_P(ScoreServerTest, BestScoreOnlyRisesAndTiesGoToWhoReachedItFirst) {
  Upload(kAnna, 500);
  Upload(kBen, 500);
  EXPECT_EQ(WorldList(), "Anna;https://img.example.org/anna.png;500\nBen;Null;500");

  // The same best sent again (every owner in the game uploads it) and a lower one: Anna keeps
  // her place and her best, but her new name shows.
  Player renamed = kAnna;
  renamed.name = "Annie";
  EXPECT_EQ(Upload(kAnna, 500).body, "Done");
  EXPECT_EQ(Upload(renamed, 120).body, "Done");
  EXPECT_EQ(WorldList(), "Annie;https://img.example.org/anna.png;500\nBen;Null;500");

  // Ben gets to 700 first, Anna reaches 700 afterwards: Ben stays ahead.
  Upload(kBen, 700);
  // Having been first at 500 gives no claim at 700, because a rising best also renews the moment
  // that decides ties.
  Upload(renamed, 700);
  EXPECT_EQ(WorldList(), "Ben;Null;700\nAnnie;https://img.example.org/anna.png;700");
}

TEST_P(ScoreServerTest, CountryListHoldsOnlyThatCountryAndNullMeansEveryone) {
  Upload(kAnna, 500);
  Upload(kDan, 800);
  Player lower{"0e0e0e0e0e0e0e0e", "Eve", "Null", "fr"};  // codes are compared in upper case
  Upload(lower, 50);

  EXPECT_EQ(CountryList("VN"), "Anna;https://img.example.org/anna.png;500");
  EXPECT_EQ(CountryList("FR"), "Dan;Null;800\nEve;Null;50");
  EXPECT_EQ(CountryList("US"), "null");
  // With "Null" the country filter is lifted, so VN and FR rows mix and are ordered by score
  // alone.
  EXPECT_EQ(CountryList("Null"), "Dan;Null;800\nAnna;https://img.example.org/anna.png;500\nEve;Null;50");

  // A player who moves keeps one row, now in the new country.
  Player moved = kDan;
  moved.country = "VN";
  // 800 only equals Dan's best, so the score has nothing to update, yet the new country must still
  // be taken over.
  Upload(moved, 800);
  EXPECT_EQ(CountryList("FR"), "Eve;Null;50");
  EXPECT_EQ(CountryList("VN"), "Dan;Null;800\nAnna;https://img.example.org/anna.png;500");
}

// Wins, losses and fails are added to the stored sums, whereas the score keeps its maximum. Anna's
// 2 + 1 wins give 3, and her 1 + 0 losses give 1. The racers list orders by wins, then by fewer
// losses, and shows the win sum; Cara's score of 900 does not help her.
TEST_P(ScoreServerTest, RaceTalliesAddUpAcrossUploads) {
  Upload(kAnna, 100, /*win*/ 2, /*lose*/ 1, /*fail*/ 0);
  Upload(kAnna, 100, 1, 0, 1);
  Upload(kBen, 100, 3, 0, 0);  // as many wins, fewer losses: ahead
  Upload(kCara, 900, 0, 4, 0);  // raced and never won: last, with 0
  Upload(kDan, 999);            // never raced: not listed
  EXPECT_EQ(RacersList(), "Ben;Null;3\nAnna;https://img.example.org/anna.png;3\nCara;Null;0");

  // A refused upload adds nothing.
  Fields bad = UploadForm(kAnna, 100, 50, 0, 0);
  // Position 4 of the form is the score. The form also carries 50 wins, so if the tallies were
  // added before the score was checked, Anna's 3 would become 53.
  bad[4].second = "not a score";
  EXPECT_NE(Post(ScoreService::kPostScore, bad).body, "Done");
  EXPECT_EQ(Lines(RacersList())[1], "Anna;https://img.example.org/anna.png;3");
}

TEST_P(ScoreServerTest, ListsHoldAtMostTheAskedRowsAndNeverMoreThanThirty) {
  for (int i = 0; i < 35; ++i) {
    Player p{"player-" + std::to_string(1000 + i), "P" + std::to_string(i), "Null", "VN"};
    // One win each puts all 35 players on the racers list too, so one set of limits fits the three
    // lists. Scores run from 0 to 340, so the ranking is the reverse of the upload order.
    ASSERT_EQ(Upload(p, 10 * i, 1).body, "Done");
  }
  // With 35 players stored, asking for 99 and getting 30 shows that a limit above the cap is
  // lowered to it. It is not an error, unlike a limit of 0 or below.
  const struct {
    const char* limit;
    size_t rows;
  } cases[] = {{"30", 30}, {"5", 5}, {"1", 1}, {"99", 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(Lines(CountryList("VN", c.limit)).size(), c.rows);
    EXPECT_EQ(Lines(WorldList(c.limit)).size(), c.rows);
    EXPECT_EQ(Lines(RacersList(c.limit)).size(), c.rows);
  }
  EXPECT_EQ(Lines(WorldList("3")), (std::vector<std::string>{"P34;Null;340", "P33;Null;330", "P32;Null;320"}));
}

// A case takes a complete, valid form and changes one thing, so the reason in the answer can be
// traced to that change.
TEST_P(ScoreServerTest, MalformedUploadsAreRefusedWithTheirReasonAndStoreNothing) {
  struct Case {
    const char* what;
    std::function<void(Fields&)> change;
    std::string reason;
  };
  // Makes a change that overwrites one field by its position: 0 table, 1 idUser, 2 name, 4 score,
  // 5 country, 6 win, 7 lose, 8 fail. The positions follow UploadForm, so reordering its fields
  // would make these cases change the wrong one. Both arguments are captured by value because the
  // change is called after this lambda has returned.
  auto set = [](size_t index, std::string value) { return [index, value](Fields& f) { f[index].second = value; }; };
  const std::string notId = "idUser is not a device identifier", badName = "name is empty or not UTF-8",
                    badScore = "score is not a whole number", badCountry = "country is neither Null nor a two-letter code";
  // Similar inputs can differ in their reason: 99999999999 does not count as a whole number at
  // all, while 10000001 does and is refused for its height. A name of separators only has nothing
  // left once they are dropped, so it is answered like an empty one.
  std::vector<Case> cases = {
      {"unknown table", set(0, "users"), "unknown table"},
      {"no device id", set(1, "Null"), notId},
      {"short device id", set(1, "abc"), notId},
      {"device id with a space", set(1, "0a0a 0a0a0a0a0a0a"), notId},
      {"empty name", set(2, ""), badName},
      {"name of separators only", set(2, ";;\n"), badName},
      {"name not UTF-8", set(2, "Ann\xff"), badName},
      {"negative score", set(4, "-5"), badScore},
      {"fractional score", set(4, "12.5"), badScore},
      {"score with exponent", set(4, "1e9"), badScore},
      {"empty score", set(4, ""), badScore},
      {"score out of range", set(4, "99999999999"), badScore},
      {"score no run reaches", set(4, "10000001"), "score is higher than a run can reach"},
      {"three-letter country", set(5, "VNM"), badCountry},
      {"country with a digit", set(5, "V1"), badCountry},
      {"win not a number", set(6, "x"), "win is not a whole number in range"},
      {"negative lose", set(7, "-1"), "lose is not a whole number in range"},
      {"fail out of range", set(8, "10001"), "fail is not a whole number in range"},
      {"field sent twice", [](Fields& f) { f.push_back({"score", "1"}); }, "the body is not a URL-encoded form"},
  };
  const Fields complete = UploadForm(kAnna, 500);
  // Adds one case for each field of the form, taken from the form itself, so a field added to
  // UploadForm is covered without a change here.
  for (size_t missing = 0; missing < complete.size(); ++missing) {
    cases.push_back({"missing field", [missing](Fields& f) { f.erase(f.begin() + static_cast<long>(missing)); },
                     "missing field " + complete[missing].first});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fields f = complete;
    c.change(f);
    const Reply r = Post(ScoreService::kPostScore, f);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body, "Error: " + c.reason);
  }
  // "%zz" is not a percent escape, as z is no hexadecimal digit. It is sent raw because encoding
  // the form would escape the percent sign itself.
  const Reply badEscape = PostRaw(ScoreService::kPostScore, "table=useZelvoran&name=%zz");
  EXPECT_EQ(badEscape.status, 400);
  EXPECT_EQ(badEscape.body, "Error: the body is not a URL-encoded form");
  // One look at the end covers the refused uploads above: had one left a row behind, the list
  // would not be "null".
  EXPECT_EQ(WorldList(), "null");
}

// The body is the same "null" that an empty list gives, so only status 400 tells a refused request
// from an empty ranking. Refused uploads answer with an "Error: " text instead.
TEST_P(ScoreServerTest, MalformedListAndGoalRequestsAnswerNull) {
  // The list cases leave out a field, name another table or give a bad limit or country. The two
  // goal scripts accept only their own table name, so each is also asked with the other's.
  const struct {
    std::string_view script;
    Fields fields;
  } cases[] = {
      {ScoreService::kCountryList, {{"limit", "30"}, {"country", "VN"}}},
      {ScoreService::kCountryList, {{"table", "useZelvoran"}, {"country", "VN"}}},
      {ScoreService::kCountryList, {{"table", "useZelvoran"}, {"limit", "30"}}},
      {ScoreService::kCountryList, {{"table", "useZelvoran"}, {"limit", "30"}, {"country", "V;N"}}},
      {ScoreService::kCountryList, {{"table", "other"}, {"limit", "30"}, {"country", "VN"}}},
      {ScoreService::kWorldList, {{"table", "useZelvoran"}, {"limit", "0"}}},
      {ScoreService::kWorldList, {{"table", "useZelvoran"}, {"limit", "thirty"}}},
      {ScoreService::kRacersList, {{"table", "useZelvoran"}, {"limit", "-3"}}},
      {ScoreService::kRacersList, {{"table", "useZelvoran"}}},
      {ScoreService::kMissions, {}},
      {ScoreService::kMissions, {{"table", "ChallengeiRun"}}},
      {ScoreService::kChallenge, {{"table", "MissionsiRun"}}},
  };
  Upload(kAnna, 500, 1);  // so that a list that wrongly answered would have a row to show
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + FormEncode(c.fields));
    const Reply r = Post(c.script, c.fields);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body, "null");
  }
}

// Line feeds separate rows and semicolons separate fields, so either one inside a text could add a
// row or a field. Names lose such characters and keep the rest: "Mal\nlory;x;1\n\nTrudy" is listed
// as "Malloryx1Trudy". An avatar link is not repaired but replaced as a whole by "Null".
TEST_P(ScoreServerTest, NamesAndAvatarLinksCannotAddRowsOrFields) {
  const struct {
    std::string name, avatar;
    std::string shownName, shownAvatar;
  } cases[] = {
      {"Eve;Null;999999", "Null", "EveNull999999", "Null"},
      {"Mal\nlory;x;1\n\nTrudy", "Null", "Malloryx1Trudy", "Null"},
      {"Car\r\nol\t", "Null", "Carol", "Null"},
      {"Line\xE2\x80\xA8Sep\xC2\x85", "Null", "LineSep", "Null"},  // U+2028 and NEL
      {"  Zoë 李  ", "https://img.example.org/z.png", "Zoë 李", "https://img.example.org/z.png"},
      {"Link", "https://img.example.org/a.png;Evil;1", "Link", "Null"},
      {"Link2", "https://img.example.org/a.png\nEvil;Null;5", "Link2", "Null"},
      {"Link3", "javascript:alert(1)", "Link3", "Null"},
      {"Link4", "https://img.example.org/a b.png", "Link4", "Null"},
  };
  int stored = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    Player p{"smuggler-" + std::to_string(100 + i), c.name, c.avatar, "VN"};
    // Scores fall from 1000 by one per case, so the list comes back in case order and line i
    // belongs to case i.
    ASSERT_EQ(Upload(p, 1000 - static_cast<long long>(i)).body, "Done") << c.name;
    ++stored;
  }
  const auto lines = Lines(CountryList("VN"));
  // An added row would raise this count. It is an ASSERT because the loop below indexes lines up
  // to stored.
  ASSERT_EQ(lines.size(), static_cast<size_t>(stored));
  for (int i = 0; i < stored; ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i], cases[i].shownName + ";" + cases[i].shownAvatar + ";" + std::to_string(1000 - i));
  }
}

TEST_P(ScoreServerTest, LongNamesAreCutByCharactersNotBytes) {
  std::string longName;
  // An "é" takes two bytes in UTF-8, so this name has 40 characters in 80 bytes. Cut at 32
  // characters it keeps 64 bytes; cut at 32 bytes it would keep only 16 letters.
  for (int i = 0; i < 40; ++i) longName += "é";
  ASSERT_EQ(Upload({"longname-0001", longName, "Null", "VN"}, 5).body, "Done");
  std::string expected;
  for (int i = 0; i < 32; ++i) expected += "é";
  EXPECT_EQ(CountryList("VN"), expected + ";Null;5");
}

TEST_P(ScoreServerTest, UploadsOtherThanAFormAreRefused) {
  for (const char* type : {"text/plain", "application/json", "multipart/form-data; boundary=x"}) {
    SCOPED_TRACE(type);
    // The body is a valid upload, so the content type alone causes the refusal. Only a status of
    // 400 or more and the "Error: " prefix are required, not a particular reason.
    const Reply r = PostRaw(ScoreService::kPostScore, FormEncode(UploadForm(kAnna, 5)), type);
    EXPECT_GE(r.status, 400);
    EXPECT_TRUE(r.body.starts_with("Error: ")) << r.body;
  }
  EXPECT_EQ(WorldList(), "null");
}

class SmallBodyServerTest : public ScoreServerTest {
 protected:
  // GoogleTest runs the constructor before SetUp and the test body, so the limit is set ahead of
  // both.
  SmallBodyServerTest() { http_.maxBodyBytes = 1024; }
};

TEST_P(SmallBodyServerTest, OversizeBodiesAreRefusedInEachScriptsFailureForm) {
  Player big = kAnna;
  // 2000 characters take the form past 1024 bytes by the name alone. The size is judged first: the
  // name is not cut to 32 characters and then accepted.
  big.name = std::string(2000, 'x');
  const Reply up = Upload(big, 500);
  EXPECT_EQ(up.status, 413);
  EXPECT_EQ(up.body, "Error: the body is too large");

  Fields list{{"table", "useZelvoran"}, {"limit", "30"}, {"pad", std::string(2000, 'y')}};
  const Reply r = Post(ScoreService::kWorldList, list);
  EXPECT_EQ(r.status, 413);
  EXPECT_EQ(r.body, "null");

  EXPECT_EQ(Upload(kAnna, 500).body, "Done");  // a normal upload still goes through
  EXPECT_EQ(WorldList(), "Anna;https://img.example.org/anna.png;500");
}

class RateLimitedServerTest : public ScoreServerTest {
 protected:
  RateLimitedServerTest() {
    // The bucket holds 5 requests and regains one per second of clock_.
    rate_.burst = 5;
    rate_.perSecond = 1;
  }
};

TEST_P(RateLimitedServerTest, AFastClientIsRefusedUntilItsBucketRefills) {
  // These five uploads empty the bucket while clock_ stands still. Scores run from 100 to 104, so
  // the best seen later shows that the fifth one was stored.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Upload(kAnna, 100 + i).body, "Done") << i;

  const Reply up = Upload(kAnna, 999);
  EXPECT_EQ(up.status, 429);
  EXPECT_EQ(up.body, "Error: too many requests");
  // At one token per second an empty bucket has its next one after 1 second.
  EXPECT_EQ(up.retryAfter, "1");
  // Lists and goals draw on the same bucket as uploads: these are refused although no list or goal
  // was asked for before.
  const Reply list = Post(ScoreService::kWorldList, {{"table", "useZelvoran"}, {"limit", "30"}});
  EXPECT_EQ(list.status, 429);
  EXPECT_EQ(list.body, "null");
  const Reply goal = Post(ScoreService::kMissions, {{"table", "MissionsiRun"}});
  EXPECT_EQ(goal.body, "null");

  clock_ = 1.0;  // one token back
  EXPECT_EQ(WorldList(), "Anna;https://img.example.org/anna.png;104");  // the refused 999 was never stored
  // The list request above used up the one token that had come back.
  EXPECT_EQ(Upload(kAnna, 999).status, 429);

  // The 59 seconds since the last step would bring 59 tokens, but the bucket holds at most 5, so
  // the sixth upload is refused.
  clock_ = 60.0;  // long quiet: a full burst again, no more
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Upload(kBen, 10 + i).body, "Done") << i;
  EXPECT_EQ(Upload(kBen, 99).status, 429);

  bool logged = false;
  for (const std::string& line : LogLines()) logged |= line.find("429 (too many requests)") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_P(ScoreServerTest, TodaysMissionAndChallengeMoveOnOncePerDay) {
  // The remainder of the day number is the index, so the order of the entries matters. Day 20000
  // leaves 2 by three and 0 by two, giving M03 and C01; day 20001 gives M01 and C02.
  const std::string missions[] = {"M01;daily;0;10;0;500", "M02;daily;1;15;1;2", "M03;daily;2;8;2;3"};
  const std::string challenges[] = {"C01;daily;RUN;0;300,600", "C02;daily;JUMP;1;1,3"};
  // 20004 is left out to show that the goal depends on the day and not on how often it was asked
  // for. Stepping once per request would go from M03 to M01, whereas day 20005 gives M02.
  for (long long day : {20000LL, 20001LL, 20002LL, 20003LL, 20005LL}) {
    SCOPED_TRACE(day);
    day_ = day;
    const Reply m = Post(ScoreService::kMissions, {{"table", "MissionsiRun"}});
    const Reply c = Post(ScoreService::kChallenge, {{"table", "ChallengeiRun"}});
    EXPECT_EQ(m.status, 200);
    EXPECT_EQ(m.body, missions[day % 3]);
    EXPECT_EQ(c.body, challenges[day % 2]);
  }
}

TEST_P(ScoreServerTest, LogLinesNameTheRequestButNeverTheDeviceId) {
  Upload(kAnna, 5);
  Fields bad = UploadForm(kAnna, 5);
  bad[5].second = "ZZZ";
  Post(ScoreService::kPostScore, bad);
  const auto lines = LogLines(2);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("POST /PostScoreZV.php 200"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("400 (country is neither Null nor a two-letter code)"), std::string::npos) << lines[1];
  // Both the accepted and the refused upload carried the id, so both outcomes are checked for it.
  for (const std::string& line : lines) EXPECT_EQ(line.find(kAnna.id), std::string::npos) << line;
}

// Several servers may share one database; each keeps its list answers for a moment.
TEST_P(ScoreServerTest, UploadsThroughAnotherServerShowWithinTheListCacheAge) {
  auto goals = DailyGoals::Parse(kTestGoals, "test goals", {});
  ASSERT_TRUE(goals.ok());
  NewPlayerQuota quota({0}, [this] { return clock_.load(); });
  // This cache belongs to the second service alone and ages by the test's clock_. It is declared
  // before the service, as the quota and goals are, and is therefore destroyed after it.
  ListCache cache(1.0, [this] { return clock_.load(); });
  ScoreService other(store(), goals.goals, service_, Today(), quota, cache);
  // Handle delivers its answer through a callback, and the promise turns that into a plain return
  // value. The callback refers to a local promise, so ask must wait for the answer before it
  // returns.
  auto ask = [&other](std::string_view script, const std::string& body) {
    std::promise<ScoreService::Answer> answer;
    other.Handle(script, body, "10.0.0.9", [&answer](ScoreService::Answer a) { answer.set_value(std::move(a)); });
    return answer.get_future().get().body;
  };
  const std::string list = FormEncode({{"table", "useZelvoran"}, {"limit", "30"}});
  // This puts "null" into the second service's cache. Without it, Anna would show later even if
  // cached answers never aged.
  EXPECT_EQ(ask(ScoreService::kWorldList, list), "null");

  ASSERT_EQ(Upload(kAnna, 500).body, "Done");
  EXPECT_EQ(WorldList(), "Anna;https://img.example.org/anna.png;500");  // this server: at once
  // Exactly one second later the cached "null" has reached its age limit, so the store is read
  // again.
  clock_ = clock_ + 1.0;
  EXPECT_EQ(ask(ScoreService::kWorldList, list), "Anna;https://img.example.org/anna.png;500");

  ASSERT_EQ(ask(ScoreService::kPostScore, FormEncode(UploadForm(kBen, 900, 1))), "Done");
  // The clock has not moved since Anna's list was cached, yet Ben leads: an upload through a
  // service shows in its own lists at once.
  EXPECT_EQ(Lines(ask(ScoreService::kWorldList, list))[0], "Ben;Null;900");
  EXPECT_EQ(ask(ScoreService::kRacersList, list), "Ben;Null;1");
}

// Both backends must give the same texts and the same order, ties included.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreServerTest, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);
// A TEST_P suite runs only when it is instantiated, so a new fixture class needs a line of its own
// here.
INSTANTIATE_TEST_SUITE_P(Backends, SmallBodyServerTest, ::testing::Values(Backend::kSqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, RateLimitedServerTest, ::testing::Values(Backend::kSqlite), BackendName);

}  // namespace
}  // namespace zv::score::testing
