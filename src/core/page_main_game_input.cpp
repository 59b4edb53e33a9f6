// Steering with one finger: swipes to move, a quick double tap for the hoverboard. Distances
// are given on the 480 x 800 reference screen and scaled to the real one, so the feel is the
// same on every phone.
#include <cmath>

#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"

namespace zv {
namespace {

constexpr glm::vec2 kNoTap{-1000.0f, -1000.0f};
constexpr float kDoubleTapDistance = 10.0f;  // reference pixels
constexpr float kDoubleTapTime = 0.25f;

glm::vec2 ScreenSize() {
  if (Engine::HasCurrent())
    if (const Input* input = Input::Of(Engine::Current())) return input->screenSize();
  return Modules::KTCScenes;
}

bool Paused() { return Engine::HasCurrent() && Engine::Current().time().timeScale() == 0.0f; }

}  // namespace

void PageMainGame::DropHeldSwipe() {
  oldSwipe.clear();
  firstSwipe = false;
}

void PageMainGame::InputButtonDown(glm::vec2 p) {
  // Behind a pause nothing is steered; the frame counts as the finger lifted.
  if (Paused()) {
    DropHeldSwipe();
    return;
  }
  const glm::vec2 screen = ScreenSize();
  const glm::vec2 d = oldTap - p;
  if (std::sqrt(d.x * d.x + d.y * d.y) <= screen.x / Modules::KTCScenes.x * kDoubleTapDistance) {
    if (HeroController* hero = Hero()) hero->UseSkis();
    oldTap = kNoTap;
    CancelInvoke("ResetDoubleTap");
  } else {
    oldTap = p;
    // A newer tap gets its own full window: an older pending reset must not cut it short.
    CancelInvoke("ResetDoubleTap");
    Invoke("ResetDoubleTap", kDoubleTapTime, [this] { ResetDoubleTap(); });
  }
  startPos = p;
  firstSwipe = true;
}

void PageMainGame::InputButtonStay(glm::vec2 p) {
  if (Paused()) {
    DropHeldSwipe();
    return;
  }
  if (!firstSwipe) return;
  const glm::vec2 screen = ScreenSize();
  const glm::vec2 ref = Modules::KTCScenes;
  const float dx = std::abs(p.x - startPos.x);
  const float dy = std::abs(p.y - startPos.y);
  const bool checkMoreMove = oldSwipe.empty();
  HeroController* hero = Hero();
  if (dx <= dy) {
    if (dy <= minSwipeDistY * screen.y / ref.y) return;
    if (p.y > startPos.y) {
      oldSwipe = "up";
      if (hero) hero->MoveUp(checkMoreMove);
    } else {
      oldSwipe = "down";
      if (hero) hero->MoveDown(checkMoreMove);
    }
  } else {
    if (dx <= minSwipeDistX * screen.x / ref.x) return;
    if (p.x > startPos.x) {
      oldSwipe = "right";
      if (hero) hero->MoveRight(checkMoreMove);
    } else {
      oldSwipe = "left";
      if (hero) hero->MoveLeft(checkMoreMove);
    }
  }
  firstSwipe = false;
}

void PageMainGame::InputButtonUp() { DropHeldSwipe(); }

void PageMainGame::ResetDoubleTap() { oldTap = kNoTap; }

}  // namespace zv
