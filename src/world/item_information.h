#pragma once
#include <string>

#include "core/game_enums.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// A pickup of the track or the sky: decides at every reset whether it shows, spins its model,
// keeps coins and high pickups dark until they come within sight, and hides itself once it is
// behind the hero (a high pickup as soon as the hero is past it).
class ItemInformation final : public Behaviour {
 public:
  TypeItems typeItem = TypeItems::coin;
  int percentShow = 100;
  Ref<GameObject> objectOther;
  Ref<GameObject> pointFllow;
  Ref<GameObject> meshShow;
  float speedRotate = 50.0f;
  bool heightItem = false;
  std::string valueText;
  int indexText = -1;
  bool checkShowItems = false;
  bool startNow = false;

  void CallStart();
  void ResetItem();
  void FixedUpdate() override;
  void UpdateShowItems();

  void VisitRefs(RefVisitor& v) override {
    v(objectOther);
    v(pointFllow);
    v(meshShow);
  }

 private:
  // How far behind the hero a high pickup is put away: the hero's body and the pickup's box
  // no longer meet there.
  static constexpr float kPassedBy = 2.0f;

  bool PassesStateGate() const;
  bool FlownPast();
  void SetChildrenActive(bool value);
  // Swaps the visible model for a copy of a token model; false when there is none.
  bool ReplaceMesh(GameObject* model);
};

}  // namespace zv
