/*
 * Builds the picker of house adverts: a closure that steps through a fixed table of promotions and
 * fills a panel for the current language. The language is read inside the closure, so a change of
 * language shows from the next advert on.
 */
#include "app/localised_house_adverts.h"

#include <array>
#include <memory>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "localisation/language_list.h"

namespace zv::app {
namespace {

struct Promotion {
  // Points at a table of all languages rather than at one text, so the choice of language can wait
  // until the advert is picked.
  const AllLanguages::Texts* headline;
  const AllLanguages::Texts* line;
  const char* glyph;
  float hue[3];
};

const std::array<Promotion, 3> kPromotions{{
    {&AllLanguages::adsHouseRace, &AllLanguages::adsHouseRaceLine, "🏁", {0.86f, 0.22f, 0.3f}},
    {&AllLanguages::adsHouseHero, &AllLanguages::adsHouseHeroLine, "🦸", {0.3f, 0.42f, 0.92f}},
    {&AllLanguages::adsHouseShop, &AllLanguages::adsHouseShopLine, "🧲", {0.16f, 0.66f, 0.42f}},
}};

}  // namespace

HouseAdvertService::Picker LocalisedHouseAdverts() {
  // The counter is held by shared pointer, so copies of the picker carry on one rotation instead
  // of each starting at the race.
  auto next = std::make_shared<size_t>(0);
  return [next] {
    const Promotion& p = kPromotions[(*next)++ % kPromotions.size()];
    const int lang = Modules::indexLanguage;
    HouseAdvertService::Panel panel;
    panel.headline = AllLanguages::Get(*p.headline, lang);
    panel.line = AllLanguages::Get(*p.line, lang);
    panel.glyph = p.glyph;
    panel.font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
    panel.bodyFont = AllLanguages::Get(AllLanguages::listFontLangB, lang);
    for (int i = 0; i < 3; ++i) panel.hue[i] = p.hue[i];
    panel.rightToLeft = LanguageList::IsRightToLeft(lang);
    return panel;
  };
}

}  // namespace zv::app
