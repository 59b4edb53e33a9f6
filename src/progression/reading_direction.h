#pragma once
// Blocks of text on the pages line up with the reading direction: Arabic from the right.
#include "localisation/language_list.h"
#include "platform/ui/text.h"

namespace zv {

// Upper-left or upper-right by the language's reading direction.
inline TextAnchor UpperStart(int indexLanguage) {
  return LanguageList::IsRightToLeft(indexLanguage) ? TextAnchor::UpperRight : TextAnchor::UpperLeft;
}

}  // namespace zv
