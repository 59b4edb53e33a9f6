/*
 * Steps a lamp through a repeating cycle of materials: Start caches the renderer, and each change
 * schedules the next after a random wait within timeChange.
 */
#include "world/change_light_fence.h"

#include "platform/device/random.h"
#include "platform/scene/game_object.h"

namespace zv {

void ChangeLightFence::Start() {
  renderer_ = gameObject()->GetComponent<MeshRenderer>();
  ScheduleNext();
}

void ChangeLightFence::ScheduleNext() {
  Invoke("UpdateNewLight", Random::Global().Range(timeChange.x, timeChange.y), [this] { UpdateNewLight(); });
}

void ChangeLightFence::Show(const std::shared_ptr<Material>& material) {
  if (MeshRenderer* r = renderer_.get(); r && material) r->SetMaterial(material);
}

void ChangeLightFence::UpdateNewLight() {
  if (lightRedNow) {
    Show(lightGreen);
    lightRedNow = lightYellowNow = false;
  } else if (lightYellow && !lightYellowNow) {
    // lightYellowNow stays set through red and is cleared with green, so yellow shows once per
    // cycle.
    Show(lightYellow);
    lightYellowNow = true;
  } else {
    Show(lightRed);
    lightRedNow = true;
  }
  ScheduleNext();
}

}  // namespace zv
