#pragma once
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace zv {

class Animation;

// The hero as the main page needs it so far: its catalogue code, the hoverboard it carries,
// the menu and start clips, and the move entry points the touch input calls. The moves are
// recorded and answered with the matching clip; lanes, jumps and contacts come with the full
// hero.
class HeroController : public Behaviour {
 public:
  std::string idHero = "001";
  std::string codeBody = "001";      // which item fittings suit this body
  Ref<GameObject> mySkis;            // hoverboard template chosen for this hero
  Ref<GameObject> pointShowHero;     // where the hero stands when the start animation begins
  std::vector<Ref<GameObject>> listObjectHide;  // menu-only props hidden at the run start

  // Clip names on the model's clip player.
  std::string aniActionMenu = "Idle";   // looping pose in the menu
  std::string aniOhNoMenu = "Stumble";  // the start clip: startled by the whistle
  std::string aniRun = "Run";
  std::string aniLeft = "LeftMove";
  std::string aniRight = "RightMove";
  std::string aniUp = "Jump";
  std::string aniDown = "Roll";

  // What the moves have asked for so far (read by the dump and the tests).
  std::string lastMove;       // "left", "right", "up", "down", "skis"; empty before any
  bool lastCheckMoreMove = false;
  int moveCount = 0;
  bool showMenu = true;       // display mode of the menu

  // Plays a clip of the model at speed, looping or once; returns its length in seconds at
  // that speed (0 when the clip is missing).
  float CallAniMenu(const std::string& clip, float speed, bool loop);
  void SetupShowMenu(bool show);
  // Back to running: the run clip, looping.
  void ReStart();

  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveUp(bool checkMoreMove);
  void MoveDown(bool checkMoreMove);
  void UseSkis();

  void VisitRefs(RefVisitor& v) override;

 private:
  void RecordMove(const char* move, bool checkMoreMove, const std::string& clip);
  Animation* Clips() const;
};

// Adds the "hero" section to the state dump: the live hero's position and its last move.
void RegisterHeroDump();

}  // namespace zv
