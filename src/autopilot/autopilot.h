#pragma once
// The player that never tires: it taps to play in the menu, steers the run from what it sees
// through the same touches a finger makes, follows the tutorial, takes the revive offer when
// the keys allow, and passes the result pages back to the menu for the next run. Always on
// for --autoplay; in the window it is the menu's demo and gives way to the player's touch.
#include <memory>
#include <string>

#include "autopilot/coin_spender.h"
#include "autopilot/menu_demo.h"
#include "autopilot/run_planner.h"
#include "autopilot/touch_actuator.h"
#include "core/game_enums.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Input;
class PageMainGame;

class Autopilot final : public Behaviour {
 public:
  bool alwaysOn = false;            // plays every run (--autoplay)
  bool menuDemo = false;            // takes over an idle menu
  float demoIdleSeconds = 20.0f;
  float reactionSeconds = 0.12f;    // a good player's pace: one look and one move at a time
  float readSeconds = 0.7f;         // a dialog or page is looked at this long before its button
  float menuWaitSeconds = 1.0f;
  bool race = false;                // searches an online race instead of tapping to play

  void Start() override;
  void Update() override;

  bool engaged() const { return alwaysOn || demo_.engaged(); }

 private:
  bool PlayerActed(const Input& input) const;
  void TrackRuns(float dt);
  void TraceCrash() const;
  void Steer(double now);
  bool FollowGuide(double now);
  // Spends a score booster and a head start early in a run, as a player with some would.
  bool SpendWallet(double now);
  // The head-start dialog's launch, once it has been read.
  void LaunchHeadStart(GameObject* dialog, double now);
  bool PassDialogs(double now);
  bool PassPages(double now);
  // Between runs: buys upgrades and heroes, one press at a time; false when done.
  bool SpendCoins(double now);
  void TapToPlay(double now);
  // True once the object has been showing for readSeconds and was not yet pressed.
  bool ReadyToPress(GameObject* shown, double now);
  void Press(GameObject* root, const std::string& button, double now);
  bool ReviveAffordable() const;
  void LearnRoll(double now);
  PageMainGame* Page() const;

  std::unique_ptr<TouchActuator> finger_;
  RunPlanner planner_;
  MenuDemo demo_;
  double nextLook_ = 0.0;
  double nextBoard_ = 0.0;
  Ref<GameObject> shown_;
  double shownSince_ = 0.0;
  bool pressed_ = false;
  double boxTapAt_ = -1.0;  // the last tap on the mystery-box page
  CoinSpender spender_;
  double nextSpend_ = 0.0;
  double menuSince_ = -1.0;
  StatusGame lastStatus_ = StatusGame::menu;
  bool inRun_ = false;
  double lastScore_ = 0.0;
  float rollSeconds_ = 0.25f;  // until a roll has been timed
  double rollStart_ = -1.0;
  TrackView lastView_;
  double runStartedAt_ = 0.0;  // game time
  bool boosterSpent_ = false;
  bool headStartSpent_ = false;
  std::string lastReason_;
};

}  // namespace zv
