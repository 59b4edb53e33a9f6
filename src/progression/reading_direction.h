#pragma once
// Blocks of text on the pages line up with the reading direction: Arabic from the right.
#include "localisation/language_list.h"
#include "platform/ui/text.h"

namespace zv {

inline bool ReadsRightToLeft(int indexLanguage) {
  return indexLanguage >= 0 && indexLanguage < static_cast<int>(LanguageList::listLangShort.size()) &&
         LanguageList::listLangShort[static_cast<size_t>(indexLanguage)] == "SA";
}

// Upper-left or upper-right by the language's reading direction.
inline TextAnchor UpperStart(int indexLanguage) {
  return ReadsRightToLeft(indexLanguage) ? TextAnchor::UpperRight : TextAnchor::UpperLeft;
}

}  // namespace zv
