#pragma once
// Calls from the hero's contact and pickup logic into parts of the game that live elsewhere
// (the revive dialog, the online room, the rewards and the missions). Each is a plain hook
// the owning part installs when it starts; until then the hero uses the stated fallback, so a
// run can be played and tested without them.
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
  // A mission, challenge or bonus-box reward and its banner (Modules::BonusMissionsChallenge
  // with an empty title and no offset). Fallback: none.
  static inline std::function<void(int indexBonus, int totalBonus)> bonusMissionsChallenge;
  // Refreshes the mission or challenge banner (Modules::UpdateValueMissions,
  // UpdateValueChallenge). Fallback: the banner keeps its text.
  static inline std::function<void()> updateValueMissions;
  static inline std::function<void()> updateValueChallenge;
};

}  // namespace zv
