/*
 * Splits a record into its fields and tests them one by one against the tables in Modules, so a
 * single bad field refuses the record. The two IsUsable functions share the splitter, the digit
 * test and the reward test. They check the field count first, because everything after it indexes
 * the fields directly. The sprite lookups at the end do their own range test and answer an empty
 * name.
 */
#include "missions/goal_records.h"

#include <algorithm>

namespace zv {
namespace {

// The kind must lie below kRewardKinds and also have an icon: with three icons in listIconBonus,
// "3" is refused.
bool IsRewardKind(const std::string& field) {
  if (!IsPlainNumber(field)) return false;
  const int kind = Modules::IntParseFast(field);
  return kind < kRewardKinds && static_cast<size_t>(kind) < Modules::listIconBonus.size();
}

bool HasLetter(const std::string& letter) {
  return std::any_of(Modules::listChallenge.begin(), Modules::listChallenge.end(),
                     [&](const ListChallengeClass& entry) { return entry.value == letter && entry.model; });
}

}  // namespace

// Empty fields are kept, so "a;;b" gives three fields, "a;" two and an empty record one.
std::vector<std::string> SplitRecord(const std::string& record, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = record.find(separator, start);
    fields.push_back(record.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return fields;
    start = at + 1;
  }
}

// The largest value is 999999999, and with no sign allowed the result can be cast to size_t as an
// index.
bool IsPlainNumber(const std::string& field) {
  return !field.empty() && field.size() <= 9 &&
         std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsUsableMissionRecord(const std::string& record) {
  const std::vector<std::string> f = SplitRecord(record);
  if (f.size() != kMissionFields) return false;
  if (!IsPlainNumber(f[2]) || static_cast<size_t>(Modules::IntParseFast(f[2])) >= Modules::listMissions.size())
    return false;
  // A goal of no tokens would never complete: counting stops at the first token past it.
  if (!IsPlainNumber(f[3]) || Modules::IntParseFast(f[3]) < 1) return false;
  return IsRewardKind(f[4]) && IsPlainNumber(f[5]);
}

bool IsUsableChallengeRecord(const std::string& record) {
  const std::vector<std::string> f = SplitRecord(record);
  if (f.size() != kChallengeFields || f[2].empty()) return false;
  for (const char c : f[2])
    if (!HasLetter(std::string(1, c))) return false;
  if (!IsRewardKind(f[3])) return false;
  const std::vector<std::string> range = SplitRecord(f[4], ',');
  // The low end must be strictly smaller: "100,300" passes, "300,300" does not.
  return range.size() == 2 && IsPlainNumber(range[0]) && IsPlainNumber(range[1]) &&
         Modules::IntParseFast(range[0]) < Modules::IntParseFast(range[1]);
}

SpriteName SpriteAt(const std::vector<SpriteName>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : SpriteName{};
}

SpriteName MissionIcon(int kind) {
  return kind >= 0 && static_cast<size_t>(kind) < Modules::listMissions.size()
             ? Modules::listMissions[static_cast<size_t>(kind)].icon
             : SpriteName{};
}

}  // namespace zv
