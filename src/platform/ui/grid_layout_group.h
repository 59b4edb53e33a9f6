#pragma once
#include "platform/ui/layout_group.h"

namespace zv {

// Equal cells filled row by row from the top-left corner.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  glm::vec2 PreferredSize() const override;
  int ColumnCount(int childCount) const;
};

}  // namespace zv
