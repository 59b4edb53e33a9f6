#pragma once
// The desktop's "quit the game?" dialog: a dimmed screen, a panel with Quit and Cancel.
#include "platform/scene/component.h"

namespace zv {

class World;

class ExitGameDialog final : public Behaviour {
 public:
  // Builds the dialog over every other canvas and returns it.
  static ExitGameDialog* Open(World& world);

  void Quit();
  void Cancel();
  // The back key closes the dialog, as on a phone.
  void Update() override;
};

}  // namespace zv
