#pragma once
// Calls from the track into parts of the game that live elsewhere (the hero, the run
// banners, the sound pool, the online leaderboards). Each is a plain hook the owning part
// installs when it starts; until then the track uses the stated fallback, so the world can
// run and be tested on its own.
#include <functional>

#include "platform/audio/audio_clip.h"

namespace zv {

class GameObject;
class TerrainController;

struct WorldSeams {
  // Height of the track under the hero (HeroController::GetGroundNear). Fallback: the hero
  // object's own y.
  static inline std::function<float(GameObject& hero)> groundNear;
  // The bonus-road banner of the given kind (Modules::ShowMessageBonusRoad). Fallback: none.
  static inline std::function<void(int kind)> showMessageBonusRoad;
  // The overtaken-opponent check, run every scoring frame while the next-opponent panel
  // shows (online leaderboards). Fallback: none.
  static inline std::function<void(TerrainController&)> checkOvertakenOpponent;
  // A sound effect on the shared pool (Modules::PlayAudioClipFree). Fallback: the first idle
  // player of Modules::audioSource at pitch 1, only while effects are on.
  static inline std::function<void(const AudioClip::Ptr&, bool typeCoin)> playAudioClipFree;

  // True while the magnet pulls this pickup (it carries a MoveToMagnet). Fallback: never.
  static inline std::function<bool(GameObject& pickup)> isPulledByMagnet;

  static float GroundNear(GameObject& hero);
  static void ShowMessageBonusRoad(int kind);
  static void PlayAudioClipFree(const AudioClip::Ptr& clip, bool typeCoin);
  static bool IsPulledByMagnet(GameObject& pickup) { return isPulledByMagnet && isPulledByMagnet(pickup); }
};

}  // namespace zv
