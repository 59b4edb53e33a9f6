#pragma once

namespace zv::app {
// Game version spoken to the room service and shown in the settings.
const char* GameVersion();
}  // namespace zv::app
