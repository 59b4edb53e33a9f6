#pragma once
#include <string>
#include <vector>

namespace zv {

// The game's languages in index order (Modules::indexLanguage indexes every list): names,
// short codes saved in the settings, and which ones may be chosen. The full text tables build
// on this order.
struct LanguageList {
  static inline const std::vector<std::string> listLanguage = {
      "English", "Русский", "Français", "Deutsche", "Español", "Português", "عربى", "日本語", "한국어", "中文", "Tiếng Việt"};
  static inline const std::vector<std::string> listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};
  // Detection, loading and the language dialog skip a language marked false here.
  static inline std::vector<bool> listSupport = {true, true, true, true, true, true, true, true, true, true, true};

  // Languages written from right to left (Arabic).
  static bool IsRightToLeft(int index);
  // Index of a short code, -1 when it is not one of ours.
  static int IndexOfShort(const std::string& code);
  // The player's name while none is known, in that language.
  static std::string NoNameLabel(int indexLanguage);
};

}  // namespace zv
