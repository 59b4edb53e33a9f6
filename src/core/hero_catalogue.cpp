/*
 * Searches a template list for a code in one pass, with the default entry as second choice; heroes
 * and boards share the search and differ only in controller type and code field.
 */
#include "core/hero_catalogue.h"

#include "core/modules.h"
#include "hero/check_use_skis.h"
#include "hero/hero_controller.h"
#include "hero/skis_controller.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

template <class Controller, class Code>
GameObject* FindIn(const std::vector<Ref<GameObject>>& list, const std::string& code, Code codeOf) {
  GameObject* fallback = nullptr;
  for (const Ref<GameObject>& entry : list) {
    auto* controller = entry ? entry->GetComponent<Controller>() : nullptr;
    if (!controller) continue;
    // An exact match wins even when it stands after the default entry. Empty entries and those
    // without the controller are skipped.
    if (codeOf(*controller) == code) return entry.get();
    if (!fallback && codeOf(*controller) == HeroCatalogue::kDefaultCode) fallback = entry.get();
  }
  return fallback;
}

}  // namespace

GameObject* HeroCatalogue::FindHero(const std::string& code) {
  return FindIn<HeroController>(Modules::listHeroUse, code, [](const HeroController& h) { return h.idHero; });
}

GameObject* HeroCatalogue::FindSkis(const std::string& code) {
  return FindIn<SkisController>(Modules::listSkisUse, code, [](const SkisController& s) { return s.idSkis; });
}

}  // namespace zv
