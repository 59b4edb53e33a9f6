#pragma once
// "DisableObjects" from an animation event hides the animated object.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class DisableMe final : public Behaviour {
 public:
  void DisableObjects() { gameObject()->SetActive(false); }
  bool ReceiveMessage(const std::string& method, const std::string&) override {
    if (method != "DisableObjects") return false;
    DisableObjects();
    return true;
  }
};

}  // namespace zv
