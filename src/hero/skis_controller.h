#pragma once
#include <string>

#include "platform/scene/component.h"

namespace zv {

// A hoverboard model of the catalogue: its code (the main page picks the board to show on the
// hero by it, Modules::codeSkisUse), price, description and sale badge for the board page.
class SkisController : public Behaviour {
 public:
  std::string idSkis = "001";
  float costSkis = 10000.0f;
  int noteSkis = 0;        // index of the description in heroInfoHoverboard
  std::string iconSale;    // a TextureLibrary sprite name; empty for none
};

}  // namespace zv
