/*
 * Cycles the dots behind a loading label by having UpdateText schedule itself again after each
 * step.
 */
#include "core/text_loading.h"

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/ui/text.h"

namespace zv {

void TextLoading::CallStart() {
  originText = AllLanguages::Get(AllLanguages::topLoading, Modules::indexLanguage);
  CancelInvoke("UpdateText");
  numDots = 0;
  Invoke("UpdateText", kFirstDelay, [this] { UpdateText(); });
}

void TextLoading::UpdateText() {
  if (!isActiveAndEnabled()) return;  // a hidden label stops counting
  // Runs 1, 2, 3, 0: CallStart sets 0, so the first update already shows one dot, and 3 wraps to
  // the bare text.
  numDots = numDots + 1 >= 4 ? 0 : numDots + 1;
  if (textLoading) textLoading->text = originText + std::string(static_cast<size_t>(numDots), '.');
  Invoke("UpdateText", kDotInterval, [this] { UpdateText(); });
}

bool TextLoading::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "CallStart") return false;
  CallStart();
  return true;
}

}  // namespace zv
