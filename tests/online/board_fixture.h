/*
 * Prepares a RankingBoard with a minimal template and reads back what the board built from it.
 * DressBoard runs before the board is filled and hands it the template, the list parent and the
 * loading panel; RowsOf then walks the copy found in panelTop. Both functions find the parts of a
 * row by child name, so a renamed child has to change in both.
 */
#pragma once
// A ranked board's smallest template (a "Content" holding the row "Item" with its place,
// name, score and avatar) and the rows a built board shows, as texts.
#include <string>
#include <vector>

#include "online/ranking_board.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv::test {

// Known colours for an ordinary row, so a test can tell a row the board has recoloured from one it
// left alone.
inline constexpr glm::vec4 kPlainRow{0.1f, 0.1f, 0.1f, 1};
inline constexpr glm::vec4 kPlainIndex{0.5f, 0.5f, 0.5f, 1};

inline void DressBoard(World& world, RankingBoard& tab, Transform* owner) {
  GameObject* board = world.CreateTemplate("Board");
  GameObject* content = world.CreateGameObject("Content", board->transform());
  GameObject* item = world.CreateGameObject("Item", content->transform());
  item->AddComponent<Image>()->color = kPlainRow;
  world.CreateGameObject("Avatar", item->transform())->AddComponent<Image>()->sprite = "Icons/AvatarNull";
  for (const char* name : {"Name", "Score", "Index"}) world.CreateGameObject(name, item->transform())->AddComponent<Text>();
  item->transform()->Find("Index")->gameObject()->GetComponent<Text>()->color = kPlainIndex;
  tab.listTemp = board;
  tab.parentList = world.CreateGameObject("List", owner);
  tab.panelLoading = world.CreateGameObject("Loading", tab.parentList->transform());
}

struct BoardRow {
  std::string index, name, score, avatar;
  glm::vec4 colour;
  glm::vec4 indexColour;
};

inline std::vector<BoardRow> RowsOf(const RankingBoard& tab) {
  std::vector<BoardRow> rows;
  // No board has been built yet, which reads as no rows and not as an error.
  if (!tab.panelTop) return rows;
  for (Transform* t : tab.panelTop->transform()->Find("Content")->children()) {
    GameObject* r = t->gameObject();
    // Hidden children are not shown to the player, so they are left out of the result.
    if (!r->activeSelf()) continue;
    auto text = [r](const char* n) { return r->transform()->Find(n)->gameObject()->GetComponent<Text>(); };
    rows.push_back({text("Index")->text, text("Name")->text, text("Score")->text,
                    r->transform()->Find("Avatar")->gameObject()->GetComponent<Image>()->sprite,
                    r->GetComponent<Image>()->color, text("Index")->color});
  }
  return rows;
}

}  // namespace zv::test
