#pragma once
#include "platform/scene/component.h"

namespace zv {

// Cuts what its descendants draw to its own rect (the window of a scrolling list).
class RectMask final : public Component {};

}  // namespace zv
