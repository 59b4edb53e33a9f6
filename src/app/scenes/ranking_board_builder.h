#pragma once
// The look of a ranked board, shared by the leaderboard page and the race lobby's ranking tab:
// the board template (a scrolling column of rows: place, avatar, name, score) kept aside and
// copied for every answer, and the loading text over the empty area.
#include <string>

#include "online/ranking_board.h"

namespace zv {
class Text;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// A board "List<name>" filling area, rows width wide; its loading label goes to *loadingLabel.
RankingBoard BuildRankingBoard(World& world, Transform* area, const std::string& name, float width, Text** loadingLabel);

}  // namespace zv::app
