/*
 * Relabel reads the language from Modules each time it runs, so Attach and RelabelAll need not
 * pass one on.
 */
#include "localisation/localised_label.h"

#include "core/modules.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv {

void LocalisedLabel::Relabel() {
  auto* label = gameObject()->GetComponent<Text>();
  if (!label || !texts) return;
  const int lang = Modules::indexLanguage;
  label->text = AllLanguages::Get(*texts, lang);
  label->font = AllLanguages::Get(font == Font::A ? AllLanguages::listFontLangA : AllLanguages::listFontLangB, lang);
}

// Keeps the address of texts, not a copy, so the table must outlive the label. A second call on
// the same object reuses its component.
LocalisedLabel* LocalisedLabel::Attach(Text& text, const AllLanguages::Texts& texts, Font font) {
  auto* label = text.gameObject()->GetComponent<LocalisedLabel>();
  if (!label) label = text.gameObject()->AddComponent<LocalisedLabel>();
  label->texts = &texts;
  label->font = font;
  label->Relabel();
  return label;
}

void LocalisedLabel::RelabelAll(World& world) {
  for (LocalisedLabel* label : world.FindObjectsOfType<LocalisedLabel>(true)) label->Relabel();
}

}  // namespace zv
