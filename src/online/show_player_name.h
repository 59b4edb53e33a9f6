#pragma once
// A label that shows the player's display name as it is now (the picked one, or the one made
// from the device until then), wherever the name can change while it is shown.
#include "platform/scene/component.h"

namespace zv {

class Text;

class ShowPlayerName final : public Behaviour {
 public:
  Ref<Text> text;

  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }
  void VisitRefs(RefVisitor& v) override { v(text); }

 private:
  void Follow();
};

}  // namespace zv
