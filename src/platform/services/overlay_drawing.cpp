/*
 * Builds the parts of an overlay out of scene objects: the close button and the text line both
 * start from the same placed node, while painting adds an image to a node that already exists. The
 * functions keep no state and hand back the created object or component, so the caller can go on
 * adjusting it.
 */
#include "platform/services/overlay_drawing.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {

GameObject* PlaceNode(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 pos) {
  GameObject* go = CreateUiObject(world, name, parent);
  go->GetComponent<RectTransform>()->Place(anchor, size, pos);
  return go;
}

Image* PaintNode(GameObject* go, const std::string& sprite, glm::vec4 colour, bool sliced) {
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->color = colour;
  if (sliced) image->type = Image::Type::Sliced;
  return image;
}

GameObject* PlaceCloseButton(World& world, Transform* root, bool rightToLeft) {
  const float side = rightToLeft ? 0.0f : 1.0f;
  // The offset points inward from the corner, so the sign of x flips with the side: +20 from the
  // left edge, -20 from the right.
  return PlaceNode(world, "ButtonClose", root, {side, 1.0f}, {56, 56}, {rightToLeft ? 20.0f : -20.0f, -20.0f});
}

Text* WriteLine(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                glm::vec2 pos, const std::string& line, int fontSize, glm::vec4 colour, const std::string& font) {
  GameObject* go = PlaceNode(world, name, parent, anchor, size, pos);
  auto* text = go->AddComponent<Text>();
  text->text = line;
  text->font = font;
  text->fontSize = fontSize;
  text->color = colour;
  text->alignment = TextAnchor::MiddleCenter;
  // A label laid over a button must not take the press meant for the button's own image.
  text->raycastTarget = false;
  return text;
}

}  // namespace zv
