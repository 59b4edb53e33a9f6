#pragma once
// Shows the terrain pool while its object is active and hides it with it, so the pieces are
// only drawn behind the page that shows the track.
#include "platform/scene/component.h"

namespace zv {

class CheckActiveMain final : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zv
