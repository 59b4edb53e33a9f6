/*
 * Follow flips the children only when the language's direction differs from mirrored_, since
 * flipping on each check would turn them back and forth.
 */
#include "localisation/mirror_for_reading.h"

#include "core/modules.h"
#include "localisation/language_list.h"
#include "localisation/right_to_left.h"
#include "platform/scene/game_object.h"

namespace zv {

void MirrorForReading::Follow() {
  if (LanguageList::IsRightToLeft(Modules::indexLanguage) == mirrored_) return;
  mirrored_ = !mirrored_;
  RightToLeft::MirrorChildren(transform());
}

}  // namespace zv
