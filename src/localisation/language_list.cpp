/*
 * Lookups over the language tables, where a language is known by its position: IndexOfShort finds
 * that position by exact comparison, and the other two take it as their argument.
 */
#include "localisation/language_list.h"

#include "localisation/all_languages.h"

namespace zv {

int LanguageList::IndexOfShort(const std::string& code) {
  for (size_t i = 0; i < listLangShort.size(); ++i)
    if (listLangShort[i] == code) return static_cast<int>(i);
  return -1;
}

bool LanguageList::IsRightToLeft(int index) {
  return index >= 0 && static_cast<size_t>(index) < listLangShort.size() && listLangShort[static_cast<size_t>(index)] == "SA";
}

std::string LanguageList::NoNameLabel(int indexLanguage) { return AllLanguages::Get(AllLanguages::topNoName, indexLanguage); }

}  // namespace zv
