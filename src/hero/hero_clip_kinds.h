#pragma once
#include <string>
#include <vector>

#include "hero/hero_controller.h"

namespace zv {

// The clip names a hero may play for a kind (one entry, or the whole random list); empty for
// `none`, which never plays a clip. Lets content checks confirm every kind has a clip.
std::vector<std::string> ClipNamesOfKind(const HeroController& hero, TypeAniRun kind);

}  // namespace zv
