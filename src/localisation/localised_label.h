#pragma once
// A label whose text is one entry of the language tables: it takes the current language's
// text and font whenever it is shown and whenever the language changes, so a label built
// once never stays in the language it was built in.
#include "localisation/all_languages.h"
#include "platform/scene/component.h"

namespace zv {

class Text;
class World;

class LocalisedLabel final : public Behaviour {
 public:
  enum class Font { A, B };  // A: titles, captions, buttons; B: descriptions and values

  const AllLanguages::Texts* texts = nullptr;
  Font font = Font::A;

  void OnEnable() override { Relabel(); }
  void Relabel();

  // Puts a label on the text's object (or retargets the one there) and relabels it now.
  static LocalisedLabel* Attach(Text& text, const AllLanguages::Texts& texts, Font font = Font::A);
  // Every such label of the world, shown or not.
  static void RelabelAll(World& world);
};

}  // namespace zv
