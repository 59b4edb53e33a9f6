#pragma once
// Gives its object a copy of a template when it starts (the board a hero carries on the back,
// which then dresses itself as the board in use).
#include "platform/scene/component.h"

namespace zv {

class AddChangeMesh final : public Behaviour {
 public:
  Ref<GameObject> objectCheck;

  void Start() override;
  void VisitRefs(RefVisitor& v) override { v(objectCheck); }
};

}  // namespace zv
