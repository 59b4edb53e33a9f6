#pragma once
// First thing of a launch: normal game speed, the launch counter, and the save record loaded
// into Modules before any other behaviour reads it (its work runs in Awake).
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {

class GameObject;

class LoadDataGame final : public Behaviour {
 public:
  static constexpr const char* kUseGameKey = "SaveTotalUseGame";
  static constexpr int kMaxUseGame = 1000;
  // Set by the harness (--no-tutorial): the launch plays as if the first-run tutorial were
  // done, without writing that to the save record.
  static inline bool skipTutorial = false;

  // The save record into Modules as this launch reads it (the flag above applied).
  static void LoadRecord();

  // The resource object (it carries the leaderboard's enemy list loader).
  Ref<GameObject> listResources;

  void Awake() override;
  void VisitRefs(RefVisitor& v) override { v(listResources); }
};

}  // namespace zv
