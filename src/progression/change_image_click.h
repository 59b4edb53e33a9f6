#pragma once
// An entry of the hero page's lists: a tap calls the page's operation by name with the
// entry's code, and the entry shows lit; the others show normal.
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zv {

class RotateZModels;

class ChangeImageClick final : public Behaviour {
 public:
  std::string codeObject;
  std::string spriteFrontButton = "UI/Panel";
  glm::vec4 colorFontButton{1.0f, 0.78f, 0.2f, 1.0f};
  std::string spriteOriginButton = "UI/Panel";
  glm::vec4 colorOriginButton{0.22f, 0.27f, 0.45f, 1.0f};
  Ref<GameObject> faceButton;  // the image that takes the looks
  Ref<RotateZModels> spinThumb;  // the entry's turning thumbnail, if it has one

  void ButtonClick(const std::string& function);
  void OpenImageFront();
  void CloseImageFront();

  void VisitRefs(RefVisitor& v) override {
    v(faceButton);
    v(spinThumb);
  }

 private:
  void SetLook(const std::string& sprite, glm::vec4 colour, const std::string& layer, bool spin);
};

}  // namespace zv
