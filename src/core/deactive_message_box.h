#pragma once
// Animation events of a dialog: "PlayAudioShow" while it opens, "DeactiveBox" when its
// closing has played.
#include <string>

#include "platform/scene/component.h"

namespace zv {

class DeactiveMessageBox final : public Behaviour {
 public:
  void DeactiveBox();
  void PlayAudioShow();
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
};

}  // namespace zv
