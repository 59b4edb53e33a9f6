/*
 * Publishes the overlay text for others, smooths the frame time each frame and, with checkFPS set,
 * adds a rate line every second and trims the text every three.
 */
#include "core/debug_controller.h"

#include <cstdio>

#include "core/modules.h"
#include "platform/loop/engine.h"
#include "platform/ui/text.h"

namespace zv {

void DebugController::Awake() { Modules::textDebug = textDebug; }

void DebugController::Start() {
  if (!checkFPS) return;
  InvokeRepeating("ShowFPS", 1.0f, 1.0f, [this] { ShowFPS(); });
  InvokeRepeating("TrimText", 3.0f, 3.0f, [this] { TrimText(); });
}

void DebugController::Update() {
  // Real frame time, eased so the figure can be read.
  const float dt = Engine::Current().time().unscaledDeltaTime();
  // The first frame sets the value; later ones move it a tenth of the way, so 0.020 followed by a
  // frame of 0.030 becomes 0.021.
  smoothDeltaTime_ = smoothDeltaTime_ <= 0.0f ? dt : smoothDeltaTime_ + (dt - smoothDeltaTime_) * 0.1f;
}

void DebugController::ShowFPS() {
  if (!textDebug || smoothDeltaTime_ <= 0.0f) return;
  char line[32];
  std::snprintf(line, sizeof line, "\nFPS:%.1f", static_cast<double>(1.0f / smoothDeltaTime_));
  textDebug->text += line;
}

void DebugController::TrimText() {
  if (!textDebug) return;
  std::string& text = textDebug->text;
  size_t lines = 0;
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] != '\n') continue;
    // Counted from the end, so the cut keeps this newline and all after it.
    if (++lines == kKeepLines) {
      text.erase(0, i);
      return;
    }
  }
}

}  // namespace zv
