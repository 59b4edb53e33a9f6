/*
 * Lays children out as equal cells in rows. ColumnCount settles the columns from the constraint,
 * or from the current inner width when flexible, and both Arrange and PreferredSize derive their
 * rows from it, so the two agree while that width stays the same.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace zv {

int GridLayoutGroup::ColumnCount(int childCount) const {
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up to keep within the row limit: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (childCount + rows - 1) / rows);
    }
    case Constraint::Flexible:
      break;
  }
  // The last column has no gap after it, so one spacing is added back before dividing: width 320,
  // cells 100, gaps 10 give 330 / 110 = 3.
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return std::max(1, childCount);
  // A little slack so a width that fits exactly is not lost to rounding.
  return std::max(1, static_cast<int>(std::floor((InnerSize().x + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::Arrange() {
  if (!ownRect()) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int cols = ColumnCount(n);
  // A single row that is not full is aligned by the cells it really has.
  const int usedCols = std::min(cols, n);
  const int rows = (n + cols - 1) / cols;
  const glm::vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const glm::vec2 offset = (InnerSize() - block) * AnchorFraction(childAlignment);
  for (int i = 0; i < n; ++i) {
    const glm::vec2 cell{static_cast<float>(i % cols), static_cast<float>(i / cols)};
    SetChildRect(*children[static_cast<size_t>(i)], offset + cell * (cellSize + spacing), cellSize);
  }
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  const glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  if (n == 0) return pad;
  const int cols = std::min(ColumnCount(n), n);
  const int rows = (n + ColumnCount(n) - 1) / ColumnCount(n);
  return pad + glm::vec2(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
}

}  // namespace zv
