#pragma once
// The back key (escape on the desktop) quits while this object is active.
#include "platform/scene/component.h"

namespace zv {

class QuitOnEscapeOrBack final : public Behaviour {
 public:
  void Update() override;
};

}  // namespace zv
