#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "score/daily_goals.h"
#include "score/form_fields.h"
#include "score/list_cache.h"
#include "score/new_player_quota.h"
#include "score/score_store.h"

namespace zv::score {

// The game's six scripts, without HTTP: a form body in, a status and a plain-text answer out.
//
// Answers the game reads:
//  - an upload that was stored: "Done"; anything else is a failure to the game, and errors
//    say "Error: <what>" so a person reading a log or a capture sees why;
//  - a list: rows "name;avatar;score" joined by line feeds, best first; "null" when there is
//    nothing to show, which is also every error answer of a list, so a refused request can
//    never be drawn as a row;
//  - a mission or challenge: today's record, or "null".
class ScoreService {
 public:
  struct Settings {
    std::vector<std::string> games{"useZelvoran"};  // accepted values of the form's "table"
    int maxListRows = 30;                           // the game asks for 30
    // The most one upload may claim. A long, strong run scores a few hundred thousand; far
    // above that is a forged upload, refused so it cannot take the top rows.
    int64_t maxScore = 10'000'000;
    int64_t maxTally = 10'000;                      // races per upload of each kind
    std::string missionsTable = "MissionsiRun";
    std::string challengeTable = "ChallengeiRun";
  };
  using Today = std::function<std::chrono::year_month_day()>;

  struct Answer {
    int status = 200;
    std::string body;
    std::string note;  // for the log: why a request was refused; never holds what was sent
  };

  static constexpr std::string_view kPostScore = "PostScoreZV.php";
  static constexpr std::string_view kCountryList = "GetScoreCountryZV.php";
  static constexpr std::string_view kRacersList = "GetDataMultiplayerZV.php";
  static constexpr std::string_view kWorldList = "GetScoreZV.php";
  static constexpr std::string_view kMissions = "GetMissions.php";
  static constexpr std::string_view kChallenge = "GetChallenge.php";
  static const std::vector<std::string_view>& Scripts();

  ScoreService(ScoreStore& store, DailyGoals goals, Settings settings, Today today, NewPlayerQuota& newPlayers,
               ListCache& lists);

  using Done = std::function<void(Answer)>;

  // script is one of Scripts(); body the raw form; client the sender's address. The answer
  // goes to done: before Handle returns, or, for an upload that is stored, on a thread of the
  // storage once the upload is durable.
  void Handle(std::string_view script, std::string_view body, const std::string& client, Done done);

  // The answer a script gives when it refuses a request before reading it (too many requests,
  // body too large): the upload's error text, or "null" for the others.
  static std::string RefusalBody(std::string_view script, std::string_view reason);

 private:
  // The upload to store, or the answer refusing it.
  std::variant<ScoreUpload, Answer> CheckUpload(const FormFields& form) const;
  void PostScore(const FormFields& form, const std::string& client, Done done);
  Answer Read(std::string_view script, const FormFields& form);
  Answer ScoreList(const FormFields& form, bool byCountry);
  Answer RacersList(const FormFields& form);
  Answer DailyRecord(const FormFields& form, bool mission);

  bool KnownGame(const std::string& game) const;
  // Reads "table" and "limit" of a list form; the note is set when one is wrong.
  bool ListForm(const FormFields& form, std::string& game, int& limit, std::string& note) const;
  // The list's answer from the cache, or read with the given query and kept.
  template <class Query>
  Answer CachedList(const std::string& key, Query query);

  ScoreStore& store_;
  DailyGoals goals_;
  Settings settings_;
  Today today_;
  NewPlayerQuota& newPlayers_;
  ListCache& lists_;
};

}  // namespace zv::score
