#pragma once
// Small drawing steps for the full-screen overlays the services put over the game (the
// sponsor screen, the house adverts): a placed node, a painted image, a written line and
// the close button's corner.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zv {

class GameObject;
class Image;
class Text;
class Transform;
class World;

GameObject* PlaceNode(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 pos);
Image* PaintNode(GameObject* go, const std::string& sprite, glm::vec4 colour, bool sliced = false);
// The overlay's close button in the corner where its reader starts: top right, or top left
// for a right-to-left language.
GameObject* PlaceCloseButton(World& world, Transform* root, bool rightToLeft);
Text* WriteLine(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                glm::vec2 pos, const std::string& line, int fontSize, glm::vec4 colour, const std::string& font);

}  // namespace zv
