#pragma once
// A row or bar laid out for left-to-right reading that turns round while a right-to-left
// language is chosen: its children swap sides (an icon and its text, a back button and the
// title's other end) and left-aligned labels align right. Checked whenever it is shown.
#include "platform/scene/component.h"

namespace zv {

class MirrorForReading final : public Behaviour {
 public:
  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }
  bool mirrored() const { return mirrored_; }

 private:
  void Follow();
  bool mirrored_ = false;
};

}  // namespace zv
