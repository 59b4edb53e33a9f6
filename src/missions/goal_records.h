#pragma once
// Checks of the mission and challenge records the score server hands out, before the game
// shows, saves or counts one. A record is "id;tag;kind;count;reward;amount" (mission) or
// "id;tag;WORD;reward;low,high" (challenge); the game reads its numbers digit by digit and
// indexes its token, letter and reward tables with them, so a record that would index past a
// table, carries a non-number or a reward the game cannot pay is refused as a whole.
#include <string>
#include <vector>

#include "core/modules.h"

namespace zv {

// Reward kinds the game pays: coins, keys, hoverboards, head starts, score boosters.
inline constexpr int kRewardKinds = 5;
inline constexpr size_t kMissionFields = 6;
inline constexpr size_t kChallengeFields = 5;

std::vector<std::string> SplitRecord(const std::string& record, char separator = ';');
// One to nine decimal digits and nothing else (so the number fits an int).
bool IsPlainNumber(const std::string& field);

// Against the catalogues in Modules (listMissions, listChallenge, listIconBonus).
bool IsUsableMissionRecord(const std::string& record);
bool IsUsableChallengeRecord(const std::string& record);

// The sprite at index, or none when the index is outside the list.
SpriteName SpriteAt(const std::vector<SpriteName>& list, int index);
// The icon of a mission kind, or none.
SpriteName MissionIcon(int kind);

}  // namespace zv
