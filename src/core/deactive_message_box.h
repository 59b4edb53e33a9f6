#pragma once
#include "platform/scene/component.h"

namespace zv {

// On every dialog: its opening animation calls PlayAudioShow, its closing animation ends
// with DeactiveBox, which hides the dialog object.
class DeactiveMessageBox : public Behaviour {
 public:
  void DeactiveBox();
  void PlayAudioShow();
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
};

}  // namespace zv
