/*
 * Turns a script name and a form body into a status, a body and a log note. An upload is checked
 * field by field into a ScoreUpload and handed to the store, whose callback drops the cached lists
 * and sends the answer. A ranking list is answered from the cache when it can be, and otherwise
 * read from the store, joined into text and kept. Missions and challenges come from the goals for
 * today's date and touch neither store nor cache. Save callbacks use the service and its cache
 * after Handle has returned, so both must outlive pending uploads.
 */
#include "score/score_service.h"

#include <algorithm>

#include "score/field_rules.h"
#include "score/player_key.h"

namespace zv::score {
namespace {

constexpr std::string_view kNull = "null";

ScoreService::Answer Refuse(int status, std::string body, std::string note) { return {status, std::move(body), std::move(note)}; }
// The body is built before the note takes the text: both are arguments of one call, whose
// evaluation order C++ leaves open.
ScoreService::Answer UploadError(std::string what) {
  std::string body = "Error: " + what;
  return Refuse(400, std::move(body), std::move(what));
}
// The text goes to the log note alone; the game gets "null" with status 400.
ScoreService::Answer ListError(std::string what) { return Refuse(400, std::string(kNull), std::move(what)); }

// Two rows become "Ann;Null;900", a line feed, then "Bob;Null;850", with no line feed at the end.
// The test on out finds the first row, since a row adds at least its two semicolons. Fields are
// joined as they are, so a name or avatar must not contain ';' or a line feed.
std::string JoinRows(const std::vector<RankedRow>& rows) {
  if (rows.empty()) return std::string(kNull);
  std::string out;
  for (const RankedRow& row : rows) {
    if (!out.empty()) out.push_back('\n');
    out += row.name;
    out.push_back(';');
    out += row.avatar;
    out.push_back(';');
    out += std::to_string(row.value);
  }
  return out;
}

}  // namespace

// Built on the first call and shared afterwards. The views point at string literals, so they stay
// valid for the whole run.
const std::vector<std::string_view>& ScoreService::Scripts() {
  static const std::vector<std::string_view> scripts{kPostScore, kCountryList, kRacersList, kWorldList, kMissions, kChallenge};
  return scripts;
}

// The store, quota and cache are borrowed and must outlive the service; goals, settings and the
// date source are its own.
ScoreService::ScoreService(ScoreStore& store, DailyGoals goals, Settings settings, Today today,
                           NewPlayerQuota& newPlayers, ListCache& lists)
    : store_(store),
      goals_(std::move(goals)),
      settings_(std::move(settings)),
      today_(std::move(today)),
      newPlayers_(newPlayers),
      lists_(lists) {}

std::string ScoreService::RefusalBody(std::string_view script, std::string_view reason) {
  if (script == kPostScore) return "Error: " + std::string(reason);
  return std::string(kNull);
}

// The parsed form lives only for this call. That is enough for an upload too, because CheckUpload
// copies what it keeps into the ScoreUpload before the store takes over.
void ScoreService::Handle(std::string_view script, std::string_view body, const std::string& client, Done done) {
  const auto form = FormFields::Parse(body);
  if (!form) {
    done(script == kPostScore ? UploadError("the body is not a URL-encoded form")
                              : ListError("the body is not a URL-encoded form"));
  } else if (script == kPostScore) {
    PostScore(*form, client, std::move(done));
  } else {
    done(Read(script, *form));
  }
}

ScoreService::Answer ScoreService::Read(std::string_view script, const FormFields& form) {
  if (script == kCountryList) return ScoreList(form, true);
  if (script == kWorldList) return ScoreList(form, false);
  if (script == kRacersList) return RacersList(form);
  if (script == kMissions) return DailyRecord(form, true);
  if (script == kChallenge) return DailyRecord(form, false);
  return Refuse(404, std::string(kNull), "unknown script");
}

// An exact, case-sensitive match: "useZelvoran" passes by default, "usezelvoran" does not.
bool ScoreService::KnownGame(const std::string& game) const {
  return std::find(settings_.games.begin(), settings_.games.end(), game) != settings_.games.end();
}

// The first failed check decides the answer, and its text names the field but never repeats the
// value sent.
std::variant<ScoreUpload, ScoreService::Answer> ScoreService::CheckUpload(const FormFields& form) const {
  // Presence is checked for the nine fields up front, because the code below dereferences Find
  // without testing it again.
  for (const char* field : {"table", "idUser", "name", "avatar", "score", "country", "win", "lose", "fail"})
    if (!form.Find(field)) return UploadError(std::string("missing field ") + field);

  ScoreUpload up;
  up.game = *form.Find("table");
  if (!KnownGame(up.game)) return UploadError("unknown table");
  if (!FieldRules::IsDeviceId(*form.Find("idUser"))) return UploadError("idUser is not a device identifier");
  up.playerKey = PlayerKey::FromDeviceId(*form.Find("idUser"));

  auto name = FieldRules::CleanName(*form.Find("name"));
  if (!name) return UploadError("name is empty or not UTF-8");
  up.name = std::move(*name);
  // Unlike the name, the avatar has no way to refuse the upload: whatever the cleaning returns is
  // stored.
  up.avatar = FieldRules::CleanAvatarLink(*form.Find("avatar"));

  const auto score = FieldRules::Decimal(*form.Find("score"));
  if (!score) return UploadError("score is not a whole number");
  // The limit itself is accepted: with the default, 10000000 passes and 10000001 is refused.
  if (*score > settings_.maxScore) return UploadError("score is higher than a run can reach");
  up.score = *score;

  auto country = FieldRules::CountryCode(*form.Find("country"));
  if (!country) return UploadError("country is neither Null nor a two-letter code");
  up.country = std::move(*country);

  // Pairs each form field with the member it fills, so the three share one range check. The
  // pointers lead into up, which must stay where it is until the loop ends.
  const std::pair<const char*, int64_t*> tallies[] = {{"win", &up.win}, {"lose", &up.lose}, {"fail", &up.fail}};
  for (const auto& [field, target] : tallies) {
    const auto v = FieldRules::Decimal(*form.Find(field));
    if (!v || *v > settings_.maxTally) return UploadError(std::string(field) + " is not a whole number in range");
    *target = *v;
  }

  return up;
}

// The quota is asked last, by the storage and only for a player it has no row for, so that
// only an upload that will be stored counts against the address.
void ScoreService::PostScore(const FormFields& form, const std::string& client, Done done) {
  auto checked = CheckUpload(form);
  if (auto* refusal = std::get_if<Answer>(&checked)) return done(std::move(*refusal));
  ScoreStore::AdmitNew admit;
  // Without a limit admit stays empty and the store has nothing to ask. The address is captured by
  // copy because the store calls this on its own thread, perhaps after the caller's string is
  // gone.
  if (newPlayers_.limits()) admit = [this, client] { return newPlayers_.Allow(client); };
  store_.Save(
      std::move(std::get<ScoreUpload>(checked)), std::move(admit),
      [this, done = std::move(done)](SaveResult result) {
        switch (result) {
          case SaveResult::kStored:
            // Comes before the answer, so that a player who asks for a list right after "Done"
            // does not get one kept from before the upload.
            lists_.Invalidate();
            return done({200, "Done", {}});
          // Neither this case nor the next changed a row, so the cached lists stay.
          case SaveResult::kRefused:
            return done(Refuse(429, "Error: too many new players from this address",
                               "too many new players from this address"));
          case SaveResult::kFailed:
            return done(Refuse(500, "Error: storage failed", "storage failed"));
        }
      });
}

// game and limit are written only on success and note only on failure, so a caller must not use
// the first two after false.
bool ScoreService::ListForm(const FormFields& form, std::string& game, int& limit, std::string& note) const {
  const std::string* table = form.Find("table");
  const std::string* limitText = form.Find("limit");
  if (!table || !limitText) {
    note = !table ? "missing field table" : "missing field limit";
    return false;
  }
  if (!KnownGame(*table)) {
    note = "unknown table";
    return false;
  }
  const auto asked = FieldRules::Decimal(*limitText);
  if (!asked || *asked < 1) {
    note = "limit is not a positive whole number";
    return false;
  }
  game = *table;
  // The smaller value is taken in 64 bits before the cast: a limit of 5000000000 becomes 30 by
  // default, where casting first would mangle it.
  limit = static_cast<int>(std::min<int64_t>(*asked, settings_.maxListRows));
  return true;
}

// The world list ignores a country field, even a malformed one.
ScoreService::Answer ScoreService::ScoreList(const FormFields& form, bool byCountry) {
  std::string game, note;
  int limit = 0;
  if (!ListForm(form, game, limit, note)) return ListError(note);
  std::optional<std::string> country;
  if (byCountry) {
    const std::string* raw = form.Find("country");
    if (!raw) return ListError("missing field country");
    country = FieldRules::CountryCode(*raw);
    if (!country) return ListError("country is neither Null nor a two-letter code");
    // A player whose country is unknown still gets opponents: the ranking of everyone.
    if (*country == "Null") country.reset();
  }
  // The key holds what the answer depends on, one part per line: script, game, country, limit. The
  // limit is already capped, so requests for 50 and 100 rows share the entry for 30. Everyone's
  // ranking has an empty country part, which no two-letter code can equal.
  const std::string key = std::string(byCountry ? kCountryList : kWorldList) + '\n' + game + '\n' +
                          country.value_or("") + '\n' + std::to_string(limit);
  return CachedList(key, [&] { return store_.TopScores(game, country, limit); });
}

template <class Query>
ScoreService::Answer ScoreService::CachedList(const std::string& key, Query query) {
  if (auto kept = lists_.Find(key)) return {200, std::move(*kept), {}};
  // Read before the query on purpose. An upload stored while the query runs invalidates the cache,
  // and a number taken afterwards would pass off the older rows as current.
  const uint64_t generation = lists_.generation();
  const auto rows = query();
  // A failure is not kept, so the next request tries the store again. An empty ranking is no
  // failure: it becomes "null" with status 200 and is cached.
  if (!rows) return Refuse(500, std::string(kNull), "storage failed");
  std::string answer = JoinRows(*rows);
  lists_.Put(key, answer, generation);
  return {200, std::move(answer), {}};
}

ScoreService::Answer ScoreService::RacersList(const FormFields& form) {
  std::string game, note;
  int limit = 0;
  if (!ListForm(form, game, limit, note)) return ListError(note);
  const std::string key = std::string(kRacersList) + '\n' + game + '\n' + std::to_string(limit);
  // The query captures locals by reference, which holds because CachedList runs it before
  // returning.
  return CachedList(key, [&] { return store_.TopRacers(game, limit); });
}

// The two kinds differ in the table name they accept and the goals they ask; the list of games
// plays no part here.
ScoreService::Answer ScoreService::DailyRecord(const FormFields& form, bool mission) {
  const std::string* table = form.Find("table");
  if (!table) return ListError("missing field table");
  if (*table != (mission ? settings_.missionsTable : settings_.challengeTable)) return ListError("unknown table");
  // Asked anew for each request, so the record changes with the day without a restart.
  const auto today = today_();
  const auto record = mission ? goals_.MissionFor(today) : goals_.ChallengeFor(today);
  // A day without a record is still a 200 with "null"; a wrong table gives the same body with 400
  // and a note.
  return {200, record ? *record : std::string(kNull), {}};
}

}  // namespace zv::score
