#pragma once
// A transition panel that plays its opening on its first frame, closes on request and
// removes itself after its running time.
#include <string>

#include "platform/scene/component.h"

namespace zv {

class RunEffectPanel final : public Behaviour {
 public:
  bool startOpen = true;
  float timeRun = 1.1f;

  void Start() override;
  void CallClose();
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;

 private:
  void Fire(const char* trigger);
};

}  // namespace zv
