#pragma once
// An in-run wallet button (head start, score booster). Only what other code reads of it lives
// here; its click handling belongs to the main page.
#include <string>

#include "platform/scene/component.h"

namespace zv {

class ButtonItemBuy : public Behaviour {
 public:
  // "headStart" or "scoreBooster".
  std::string codeItem;
};

}  // namespace zv
