#pragma once
// The desktop's "quit the game?" prompt: over every canvas, a card with Quit and Cancel. The
// game draws its look (the dialogs' own card, in the player's language); the prompt owns what
// its buttons and the back key do.
#include <functional>

#include "platform/scene/component.h"

namespace zv {

class Transform;
class World;

class ExitGameDialog final : public Behaviour {
 public:
  // Draws the prompt under its root and wires its buttons to Quit and Cancel of the dialog.
  using Look = std::function<void(World& world, Transform* root, ExitGameDialog& dialog)>;
  // Set once by the game; with none set the prompt draws nothing and answers only the back key.
  static void SetLook(Look look);

  // Builds the prompt over every other canvas and returns it.
  static ExitGameDialog* Open(World& world);

  void Quit();
  void Cancel();
  // The back key closes the dialog, as on a phone.
  void Update() override;
};

}  // namespace zv
