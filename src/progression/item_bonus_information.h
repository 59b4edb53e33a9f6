#pragma once
// What a mystery-box prize model gives: its kind, its name and description in the language
// tables, and the range its amount is drawn from.
#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace zv {

class ItemBonusInformation final : public Behaviour {
 public:
  int codeItem = 0;
  int indexInfo = 0;  // otherNameItemBonus / otherInfoItemBonus
  glm::vec2 valueItem{1.0f, 1.0f};
};

}  // namespace zv
