#pragma once
// Where an item model (shoes, magnet, jetpack, hoverbike, hoverboard) sits on each hero body.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace zv {

// One hero body's fitting of an item: the bone it hangs from and its offset there.
struct SetupItemBody {
  std::string codeBody;     // HeroController.idHero of the body this entry fits
  std::string nameBoneAdd;  // bone (child object) of the hero to attach to
  glm::vec3 localPoint{0.0f};
  glm::vec3 localAngle{0.0f};  // Euler degrees
  glm::vec3 localScale{1.0f};  // multipliers, applied when the caller asks for scaling
};

// On an item model template: its fittings, first match wins.
class ItemAddHero final : public Component {
 public:
  std::vector<SetupItemBody> setupItem;

  // The first entry for that body, or null.
  const SetupItemBody* Find(const std::string& codeBody) const {
    for (const SetupItemBody& entry : setupItem)
      if (entry.codeBody == codeBody) return &entry;
    return nullptr;
  }
};

}  // namespace zv
