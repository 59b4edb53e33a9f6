#include "autopilot/menu_demo.h"

namespace zv {

void MenuDemo::Update(float dt, bool inMenu, bool playerActed) {
  if (playerActed) {
    engaged_ = false;
    idle_ = 0.0f;
    return;
  }
  if (engaged_) return;
  // Only the menu counts as idle: a player reading a page or between runs is not away.
  idle_ = inMenu ? idle_ + dt : 0.0f;
  if (idle_ >= idleSeconds_) engaged_ = true;
}

}  // namespace zv
