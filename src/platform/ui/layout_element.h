#pragma once
#include "platform/scene/component.h"

namespace zv {

// Sizes a layout group uses for this child instead of its current rect. Negative: unset.
class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace zv
