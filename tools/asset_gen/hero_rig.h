#pragma once
// The runners share one rig: a hierarchy of rigid parts (no skinning) animated by rotating
// the joints. A look gives each hero its clothes, colours and build; the clips are the same
// motions played on every body, with a menu pose of the hero's own.
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "joint_rig.h"

namespace zv::gen {

enum class HeadStyle { Cap, Ponytail, Headband };
enum class TopStyle { Hoodie, Jacket, Tank };
enum class LegStyle { Jeans, Leggings, Shorts };
// The loop the hero plays on the main menu, standing on the board.
enum class MenuStyle { LookAround, MusicNod, Flex };

struct HeroLook {
  float width = 1.0f;   // torso and limb thickness, shoulder and hip spacing
  float height = 1.0f;  // limb and torso lengths
  HeadStyle head = HeadStyle::Cap;
  TopStyle top = TopStyle::Hoodie;
  LegStyle legs = LegStyle::Jeans;
  MenuStyle menu = MenuStyle::LookAround;
  bool backpack = true;
  glm::vec4 topColour, topTrim, legColour, legTrim, skin, hair, hat, hatTrim, shoe, shoeStripe, bag, bagDark;
};

// Writes the hero with every clip of the shared set to `path`.
bool WriteHeroModel(const HeroLook& look, const std::string& path, std::string* error);

}  // namespace zv::gen
