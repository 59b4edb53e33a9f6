#pragma once
// Looks up the heroes and hoverboards of the catalogue (Modules::listHeroUse, listSkisUse) by
// their codes. A saved code with no model (a hero taken out of the game, a damaged save)
// falls back to the default "001" so a run can always start.
#include <string>

namespace zv {

class GameObject;

struct HeroCatalogue {
  static constexpr const char* kDefaultCode = "001";

  // The hero template whose HeroController.idHero is code, else hero "001", else null.
  static GameObject* FindHero(const std::string& code);
  // The board template whose SkisController.idSkis is code, else board "001", else null.
  static GameObject* FindSkis(const std::string& code);
};

}  // namespace zv
