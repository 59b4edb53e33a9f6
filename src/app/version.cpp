/*
 * Holds the version string in one place for its callers.
 */
#include "app/version.h"

namespace zv::app {
const char* GameVersion() { return "v1.0"; }
}  // namespace zv::app
