#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// Lays an endless trail of coins in the sky while the hero is up with the trampoline, jetpack
// or cable, now and then with power-ups beside it, and owns the pools of pickup effects.
// Lives on the persistent pool object Modules::poolOthers.
class HighItemsController final : public Behaviour {
 public:
  float heighItems = 27.0f;
  float farMaxItems = 50.0f;
  glm::vec2 rangeChange{15.0f, 30.0f};
  int percentItems = 5;
  std::vector<Ref<GameObject>> listCoins;
  std::vector<Ref<GameObject>> listItems;
  std::vector<Ref<GameObject>> listParCoins;
  std::vector<Ref<GameObject>> listParEatCoins;
  std::vector<Ref<GameObject>> listParEatItems;
  // The sounds of the collected-coin and collected-item effects.
  AudioClip::Ptr audioEatCoin;
  AudioClip::Ptr audioEatItem;
  bool lockAllItem = true;
  int oldIndexCoins = 0;
  int runCoinLane = 0;
  int totalCoinLane = 15;
  int indexLane = 0;
  int oldLane = 0;
  float distance = 5.0f;

  // The controller on Modules::poolOthers, or null.
  static HighItemsController* Find();

  void ResetAllItems();
  void PlayEffectCoin(GameObject* parent);
  void PlayEffectEatCoins(const glm::vec3& point);
  void PlayEffectEatItems(const glm::vec3& point);
  void FixedUpdate() override;

  void VisitRefs(RefVisitor& v) override {
    v(listCoins);
    v(listItems);
    v(listParCoins);
    v(listParEatCoins);
    v(listParEatItems);
  }

 private:
  void PlaceOnTrack(GameObject& object, float x);
  void PlaceCoin(int index);
  void PlaceItemsBeside();
  void NewRun();
};

}  // namespace zv
