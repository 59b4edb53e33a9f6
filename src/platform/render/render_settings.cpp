/*
 * Keeps one settings object, built on first use and shared by reference.
 */
#include "platform/render/render_settings.h"

namespace zv {

RenderSettings& RenderSettings::Active() {
  static RenderSettings settings;
  return settings;
}

}  // namespace zv
