/*
 * Sizes a label's background and text box from the number of visible characters, not from measured
 * glyph widths. Start finds the text and stores in deltaWidth how much wider the background is
 * than the box. Update then overwrites both widths from the current text, so the margin has to be
 * taken before the first Update.
 */
#include "localisation/auto_scale_ui_label.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// UTF-16 code units of UTF-8 text: one per character, two beyond the basic plane.
int Utf16Length(std::string_view utf8) {
  int units = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // A lead byte of 0xF0 or above starts a four-byte sequence, which UTF-16 stores as a surrogate
    // pair.
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

void AutoScaleUILabel::VisitRefs(RefVisitor& v) {
  v(background);
  v(myText);
}

int AutoScaleUILabel::VisibleLength(std::string_view text, bool richText) {
  if (!richText) return Utf16Length(text);
  int units = 0;
  for (const TextRun& run : ParseRichTextColors(text, glm::vec4(1.0f))) units += Utf16Length(run.utf8);
  return units;
}

void AutoScaleUILabel::Start() {
  myText = gameObject()->GetComponent<Text>();
  const auto* box = gameObject()->GetComponent<RectTransform>();
  if (background && box) deltaWidth = background->sizeDelta.x - box->sizeDelta.x;
}

void AutoScaleUILabel::Update() {
  Text* text = myText.get();
  RectTransform* back = background.get();
  auto* box = gameObject()->GetComponent<RectTransform>();
  if (!text || !back || !box) return;
  const int n = VisibleLength(text->text, text->supportRichText);
  // With the default sizes "On" gives 100 + 2 * 7 = 114, and a deltaWidth of 20 then makes the box
  // 94 wide.
  back->sizeDelta.x = widthStart + static_cast<float>(n) * widthPerUnit;
  box->sizeDelta.x = back->sizeDelta.x - deltaWidth;
}

}  // namespace zv
