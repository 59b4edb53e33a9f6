#pragma once
// A banner's chime: each time its object is shown, audioBonusText plays on the shared pool.
#include "platform/scene/component.h"

namespace zv {

class PlayAudioOnEnable final : public Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace zv
