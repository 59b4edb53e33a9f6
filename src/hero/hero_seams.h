#pragma once
// Calls from the hero's contact and pickup logic into parts of the game that live elsewhere
// (the revive dialog, the chaser, the item timers, the bonus road, the online room, the
// power-ups). Each is a plain hook the owning part installs when it starts; until then the
// hero uses the stated fallback, so a run can be played and tested without them.
#include <functional>

#include "core/game_enums.h"

namespace zv {

class GameObject;
class HeroController;

struct HeroSeams {
  // Starts the revive dialog's countdown and offers (MessageSaveMe::StartShowMessage), called
  // right after the hero has shown mesSaveMeBox and fired its "TriOpen". Fallback: the dialog
  // only shows.
  static inline std::function<void()> startShowMessageSaveMe;
  // Cancels the online room when a crash ends an online race (NetworkMagnager::CancelRoom).
  // Fallback: none.
  static inline std::function<void()> cancelRoom;
  // The fall off the bonus road, which replaces a crash there (SetDownBonusRoad). Fallback:
  // none, the crash is simply dropped.
  static inline std::function<void(HeroController&, int)> setDownBonusRoad;
  // The chaser runs to its near (true) or catching (false) point (EnemyController::
  // SetNearFarPoint). Fallback: none.
  static inline std::function<void(bool)> setNearFarPoint;
  // Ends every item timer of a kind as if it ran out (RemoveProgress: RemovePanel(true) on each).
  // Fallback: without timers only the hoverboard needs ending; it goes after the timer's
  // closing time (0.3 s), so a bounce through an obstacle is covered all the way.
  static inline std::function<void(TypeItems)> removeProgress;
  // The item effects other than coins, keys and the tunnel gates (power-ups, flights, wallet
  // items, missions and challenges, the balloon and the bonus road). Fallback: none.
  static inline std::function<void(HeroController&, TypeItems, float pointXItems, bool useBuy)> runFunctionItem;
};

}  // namespace zv
