#pragma once
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace zv {

// Where text sits in its rect (also used by layout groups for their children).
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// 0, 0.5 or 1 along x (left to right) and along y measured from the top.
glm::vec2 AnchorFraction(TextAnchor a);

// A string drawn in the rect. The font is a name the renderer resolves.
class Text final : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  std::string text;
  std::string font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1.0f;
  bool supportRichText = true;

  // Coloured runs to draw: the markup parsed when rich text is on, else the whole string
  // in the text's colour.
  TextRuns Runs() const;
};

}  // namespace zv
