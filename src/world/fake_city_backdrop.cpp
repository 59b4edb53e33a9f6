/*
 * Keeps the backdrop a fixed distance along z in front of the main camera and activates the
 * skyline whose list position equals the scene index of the track.
 */
#include "world/fake_city_backdrop.h"

#include "platform/render/camera.h"
#include "world/terrain_controller.h"

namespace zv {

void FakeCityBackdrop::Follow(const glm::vec3& cameraPosition, int indexScene) {
  transform()->SetPosition({cameraPosition.x, heightBase, cameraPosition.z + distanceAhead});
  for (size_t i = 0; i < listSkylines.size(); ++i)
    if (GameObject* skyline = listSkylines[i].get()) {
      // An index that matches no entry, such as -1, switches every skyline off.
      const bool shown = static_cast<int>(i) == indexScene;
      if (skyline->activeSelf() != shown) skyline->SetActive(shown);
    }
}

void FakeCityBackdrop::LateUpdate() {
  const Camera* camera = Camera::Main();
  const TerrainController* track = TerrainController::Find();
  if (!camera || !track) return;
  Follow(camera->transform()->position(), track->indexScenesNow);
}

}  // namespace zv
