#pragma once
// What the game and the score server say to each other: the upload and list forms, field by
// field and in their order, and the ranked lists they answer with.
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace zv {

struct RaceTallies {
  int win = 0;
  int lose = 0;
  int fail = 0;
};

// One row of a ranked list. index is its place as the server numbered it (from 1): an empty
// line still takes a place.
struct ScoreRow {
  int index = 0;
  std::string name;
  std::string avatar;  // an image address or "Null"
  std::string score;   // as received
};

class ScoreProtocol {
 public:
  static constexpr const char* kTable = "useZelvoran";
  static constexpr const char* kLimit = "30";

  // The score as uploaded: nearest integer, halves to the even neighbour (1234.5 -> 1234).
  static long long RoundScore(double score);
  // The stored country code, or "Null" when none was ever detected.
  static std::string StoredCountry();

  static HttpFormFields UploadForm(const std::string& deviceId, const std::string& name, const std::string& avatar,
                                   float bestScore, const std::string& country, const RaceTallies& tallies);
  static HttpFormFields CountryListForm(const std::string& country);
  static HttpFormFields ListForm();

  // Only the exact word "Done" means the server stored the upload.
  static bool IsStored(const std::string& answer) { return answer == "Done"; }
  // "null" or an empty answer: nothing to show.
  static bool IsEmptyList(const std::string& answer) { return answer.empty() || answer == "null"; }
  // The rows of a list answer in server order; lines with fewer than three fields are skipped
  // (they keep their place in the numbering).
  static std::vector<ScoreRow> ParseList(const std::string& answer);
};

}  // namespace zv
