/*
 * Builds one ranked list in two parts: a live area with its loading text, and a separate board
 * template with a scrolling column holding a single row. BuildRow lays out that row, and the
 * column's layout and fitter set the height that the scroll view moves. The parts come back
 * together in a RankingBoard, while the loading label also goes out through the pointer, which
 * must not be null.
 */
#include "app/scenes/ranking_board_builder.h"

#include "app/scenes/main_game_ui.h"
#include "core/text_loading.h"
#include "localisation/mirror_for_reading.h"
#include "online/board_window.h"
#include "platform/scene/world.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr float kRowHeight = 64;
constexpr glm::vec4 kRowColour{1, 1, 1, 0.05f};
constexpr glm::vec4 kSoft{0.78f, 0.82f, 0.95f, 1};

// One row: background, place, avatar, name and score. Names come from other players: no
// markup of theirs is read.
void BuildRow(World& world, Transform* content, float width) {
  // The row is 60 high, and the column's spacing of 4 brings the step from one row to the next
  // back to kRowHeight, 64.
  GameObject* item = Node(world, "Item", content, {0.5f, 1.0f}, {width - 8, kRowHeight - 4});
  auto* bg = item->AddComponent<Image>();
  bg->sprite = "UI/Panel";
  bg->type = Image::Type::Sliced;
  bg->border = glm::vec4(18);
  bg->color = kRowColour;
  item->AddComponent<MirrorForReading>();  // in Arabic the place stands on the right, the score on the left
  Text* index = Label(world, "Index", item->transform(), {0.0f, 0.5f}, {48, 40}, {6, 0}, "1", 24, kSoft);
  index->supportRichText = false;
  auto* avatar = Node(world, "Avatar", item->transform(), {0.0f, 0.5f}, glm::vec2(48), {60, 0})->AddComponent<Image>();
  avatar->sprite = "Icons/AvatarNull";
  avatar->raycastTarget = false;
  Text* name = Label(world, "Name", item->transform(), {0.0f, 0.5f}, {width - 242, 40}, {120, 0}, "", 21, kWhite,
                     "en-Body");
  name->alignment = TextAnchor::MiddleLeft;
  // A long name stays on one line and runs past its box instead of wrapping inside the 60-high
  // row.
  name->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  name->supportRichText = false;
  Text* score = Label(world, "Score", item->transform(), {1.0f, 0.5f}, {110, 40}, {-16, 0}, "0", 22, kGold);
  score->alignment = TextAnchor::MiddleRight;
  score->supportRichText = false;
}

}  // namespace

RankingBoard BuildRankingBoard(World& world, Transform* area, const std::string& name, float width, Text** loadingLabel) {
  RankingBoard tab;
  GameObject* parent = Fill(world, "List" + name, area);
  tab.parentList = parent;

  // The template has no parent here; its stretched RectTransform lets a copy fill whichever area
  // it is put under.
  GameObject* board = world.CreateTemplate("Board" + name);
  board->AddComponent<RectTransform>()->Stretch();
  GameObject* content = Node(world, "Content", board->transform(), {0.5f, 1.0f}, {width, kRowHeight});
  auto* rows = content->AddComponent<VerticalLayoutGroup>();
  rows->spacing = 4;
  rows->padding.top = 4;
  rows->childAlignment = TextAnchor::UpperCenter;
  // Makes the content as tall as its rows, replacing the one-row starting height. Ten rows come to
  // 640: 4 of padding, 600 of rows and 36 of gaps.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  BuildRow(world, content->transform(), width);
  auto* scroll = board->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  board->AddComponent<Image>()->color = {0, 0, 0, 0.001f};  // takes the drags between the rows
  board->AddComponent<BoardWindow>()->content = content;
  tab.listTemp = board;

  // Hangs under the live area and not under the template, so it is there before a board has been
  // copied.
  GameObject* loading = Fill(world, "Loading" + name, parent->transform());
  *loadingLabel = Label(world, "TextLoading", loading->transform(), {0.5f, 0.5f}, {300, 40}, {0, 0}, "", 24, kSoft);
  loading->AddComponent<TextLoading>()->textLoading = *loadingLabel;
  tab.panelLoading = loading;
  return tab;
}

}  // namespace zv::app
