/*
 * Counts the tap itself as the rating: the flag is set and saved before the review page is
 * requested, so it stands even when the browser refuses.
 */
#include "core/message_rate.h"

#include "core/modules.h"

namespace zv {

MenuPrompt::Texts MessageRate::Words() const {
  return {&AllLanguages::menuRate, &AllLanguages::menuNoteRate, &AllLanguages::menuButtonRate};
}

void MessageRate::Act() {
  Modules::clickRate = 1;
  Modules::SaveRateGame();
  OpenAddress(Modules::linkReview);
}

}  // namespace zv
