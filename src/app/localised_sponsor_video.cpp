/*
 * Fills the sponsor screen's look from the language tables, then passes the request and its
 * callback on to that screen. The look is set before each Play, so a language changed since the
 * last video is picked up.
 */
#include "app/localised_sponsor_video.h"

#include <utility>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "localisation/language_list.h"

namespace zv::app {

void LocalisedSponsorVideo::Play(const std::string& placement, Done done) {
  const int lang = Modules::indexLanguage;
  screen_.look.title = AllLanguages::Get(AllLanguages::playSponsorBreak, lang);
  screen_.look.font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  screen_.look.slogan = AllLanguages::Get(AllLanguages::adsSponsorSlogan, lang);
  screen_.look.sloganFont = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  screen_.look.rightToLeft = LanguageList::IsRightToLeft(lang);
  screen_.Play(placement, std::move(done));
}

}  // namespace zv::app
