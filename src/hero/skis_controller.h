#pragma once
#include <string>

#include "platform/scene/component.h"

namespace zv {

// Marks a hoverboard model template with its catalogue code; the main page picks the board
// to show on the hero by this code (Modules::codeSkisUse).
class SkisController : public Behaviour {
 public:
  std::string idSkis = "001";
};

}  // namespace zv
