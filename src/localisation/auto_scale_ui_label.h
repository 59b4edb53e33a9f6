#pragma once
// A label whose background grows with its text: the same label holds "On" in one language and
// "Desligado" in another. The background is widthStart wide for an empty text plus
// widthPerUnit for each character the player sees; the text box keeps the margin it had
// inside the background when the label started.
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class RectTransform;
class Text;

class AutoScaleUILabel final : public Behaviour {
 public:
  float widthStart = 100.0f;
  float widthPerUnit = 7.0f;
  Ref<RectTransform> background;
  Ref<Text> myText;
  float deltaWidth = 0.0f;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;

  // Characters the player sees, in UTF-16 code units: colour tags are markup, not text, and
  // a tag that is not one of ours is shown as written and counts.
  static int VisibleLength(std::string_view text, bool richText);
};

}  // namespace zv
