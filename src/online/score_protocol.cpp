/*
 * Builds the form fields sent to the score server and turns its list answers into rows. An empty
 * avatar or country goes out as the word "Null", so neither field is blank. ParseList depends on
 * SplitAt keeping empty pieces, because a row's number is its line's position in the answer. No
 * state is kept here; only StoredCountry reads the save record.
 */
#include "online/score_protocol.h"

#include <cmath>

#include "progression/save_load_data.h"

namespace zv {
namespace {

// Empty pieces are kept: "a;;b" gives three, a closing separator adds an empty last one, and empty
// text gives one empty piece.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

long long ScoreProtocol::RoundScore(double score) {
  const double down = std::floor(score);
  const double diff = score - down;
  long long r = static_cast<long long>(down);
  // 1235.5 has the odd floor 1235 and goes up to 1236; -2.5 has the floor -3, also odd, and
  // becomes -2.
  if (diff > 0.5 || (diff == 0.5 && r % 2 != 0)) ++r;
  return r;
}

std::string ScoreProtocol::StoredCountry() {
  std::string code = SaveLoadData::LoadData("CodeCountry", true);
  return code.empty() ? "Null" : code;
}

HttpFormFields ScoreProtocol::UploadForm(const std::string& deviceId, const std::string& name,
                                         const std::string& avatar, float bestScore, const std::string& country,
                                         const RaceTallies& tallies) {
  return {{"table", kTable},
          {"idUser", deviceId},
          {"name", name},
          {"avatar", avatar.empty() ? "Null" : avatar},
          {"score", std::to_string(RoundScore(bestScore))},
          {"country", country.empty() ? "Null" : country},
          {"win", std::to_string(tallies.win)},
          {"lose", std::to_string(tallies.lose)},
          {"fail", std::to_string(tallies.fail)}};
}

HttpFormFields ScoreProtocol::CountryListForm(const std::string& country) {
  return {{"table", kTable}, {"limit", kLimit}, {"country", country.empty() ? "Null" : country}};
}

HttpFormFields ScoreProtocol::ListForm() { return {{"table", kTable}, {"limit", kLimit}}; }

std::vector<ScoreRow> ScoreProtocol::ParseList(const std::string& answer) {
  std::vector<ScoreRow> rows;
  if (IsEmptyList(answer)) return rows;
  const std::vector<std::string> lines = SplitAt(answer, '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    std::vector<std::string> fields = SplitAt(lines[i], ';');
    if (fields.size() < 3) continue;
    // Numbered by line, not by rows kept: if the second of three lines is empty, the rows get 1
    // and 3. Fields after the third are dropped.
    rows.push_back({static_cast<int>(i) + 1, std::move(fields[0]), std::move(fields[1]), std::move(fields[2])});
  }
  return rows;
}

}  // namespace zv
