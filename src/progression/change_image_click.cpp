/*
 * Passes a tap on a list entry up to the page and switches the entry between its lit and normal
 * looks. A look covers the face's sprite and colour, the first child's layer and whether the
 * thumbnail turns.
 */
#include "progression/change_image_click.h"

#include "core/modules.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "world/rotate_z_models.h"

namespace zv {

void ChangeImageClick::ButtonClick(const std::string& function) {
  // The page is the nearest holder above the entry that answers the call.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->SendMessage(function, codeObject)) break;
  // The entry lights itself even when no holder answered; returning the other entries to normal is
  // left to the receiver.
  OpenImageFront();
}

void ChangeImageClick::SetLook(const std::string& sprite, glm::vec4 colour, const std::string& layer, bool spin) {
  if (GameObject* face = faceButton.get())
    if (auto* image = face->GetComponent<Image>()) {
      image->sprite = sprite;
      image->color = colour;
    }
  const auto& children = transform()->children();
  if (!children.empty()) Modules::SetLayer(children[0]->gameObject(), layer, true);
  if (RotateZModels* turn = spinThumb.get()) {
    if (spin)
      turn->StartRotate();
    else
      turn->StopRotate();
  }
}

void ChangeImageClick::OpenImageFront() { SetLook(spriteFrontButton, colorFontButton, "Default", true); }
void ChangeImageClick::CloseImageFront() { SetLook(spriteOriginButton, colorOriginButton, "KVT-Night", false); }

}  // namespace zv
