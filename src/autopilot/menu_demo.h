#pragma once
// The menu's demo: after a while of nobody touching the menu the autopilot takes the controls
// to show the game off, and gives them back at the player's first touch.
namespace zv {

class MenuDemo {
 public:
  explicit MenuDemo(float idleSeconds = 20.0f) : idleSeconds_(idleSeconds) {}

  // One frame: dt seconds passed, the menu is (or is not) showing, the player did (or did
  // not) touch the screen or press a key.
  void Update(float dt, bool inMenu, bool playerActed);
  bool engaged() const { return engaged_; }

 private:
  float idleSeconds_;
  float idle_ = 0.0f;
  bool engaged_ = false;
};

}  // namespace zv
