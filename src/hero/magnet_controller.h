#pragma once
#include "core/game_enums.h"
#include "platform/scene/component.h"

namespace zv {

class GameObject;
class MoveToMagnet;

// On an item model worn by the hero: hands the coins around it to a MoveToMagnet. The magnet
// takes every coin in range; the sneakers and the hoverboard only the coins of the hero's
// lane that it has already passed over (below and behind it), which a high jump would miss.
class MagnetController final : public Behaviour {
 public:
  float radiusMagnet = 10.0f;
  float speedMove = 0.1f;
  float radiusEnd = 0.1f;
  TypeMagnet typeMagnet = TypeMagnet::magnet;
  float oldTime = 0.0f;

  // Seconds between scans: ten a second is enough for coins and far cheaper than every step.
  static constexpr float kScanInterval = 0.1f;

  void FixedUpdate() override;
  MoveToMagnet* SetupCoins(GameObject& coinSet, GameObject& objectFollow);

 private:
  // Only one kind gathers at a time: the magnet before the sneakers before the hoverboard.
  bool KindActs() const;
};

}  // namespace zv
