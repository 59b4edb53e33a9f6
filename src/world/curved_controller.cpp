#include "world/curved_controller.h"

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"

namespace zv {
namespace {

// One channel: draw a rate, then drift by it until a limit is passed, which clamps and
// starts the next draw.
void Advance(float& parameter, float minValue, float maxValue, const glm::vec2& speed, bool& running, float& step) {
  if (!running) {
    step = Random::Global().Range(speed.x, speed.y) * Modules::speedGame;
    running = true;
    return;
  }
  parameter += step;
  if (parameter > maxValue) {
    parameter = maxValue;
    running = false;
  } else if (parameter < minValue) {
    parameter = minValue;
    running = false;
  }
}

}  // namespace

CurvedWorld& CurvedController::curved() const { return myCurved ? *myCurved : RenderSettings::Active().bend; }

void CurvedController::Start() {
  if (Modules::curvedWorld == 0) gameObject()->SetActive(false);
}

// The bend belongs to this object: the settings switch turns it on and off by activating it.
void CurvedController::OnEnable() { curved().enabled = true; }
void CurvedController::OnDisable() { curved().enabled = false; }

void CurvedController::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  CurvedWorld& bend = curved();
  Advance(bend.bendX, minXBend, maxXBend, speedXBend, mesRunXBend, valueXBend);
  Advance(bend.bendY, minYBend, maxYBend, speedYBend, mesRunYBend, valueYBend);
  Advance(bend.biasX, minXBias, maxXBias, speedXBias, mesRunXBias, valueXBias);
  Advance(bend.biasY, minYBias, maxYBias, speedYBias, mesRunYBias, valueYBias);
}

}  // namespace zv
