#pragma once
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// The distant city behind the track (Modules.panelFakeCity): a skyline far ahead of the
// camera that keeps its distance however far the run goes, as a real horizon does, and
// shows the skyline of the route being streamed (none on a route without one). The track
// controller hides the whole backdrop on bonus roads.
class FakeCityBackdrop final : public Behaviour {
 public:
  // One skyline per scene index of the track; null where a scene has none.
  std::vector<Ref<GameObject>> listSkylines;
  // Beyond the far end of the shown pieces, within the camera's far plane.
  float distanceAhead = 340.0f;
  float heightBase = -8.0f;

  // Puts the backdrop ahead of the camera and shows the skyline of the scene.
  void Follow(const glm::vec3& cameraPosition, int indexScene);
  void LateUpdate() override;

  void VisitRefs(RefVisitor& v) override { v(listSkylines); }
};

}  // namespace zv
