#pragma once
// A placeholder (spinner, blank avatar) that hides itself as soon as its picture has arrived.
#include "platform/scene/component.h"

namespace zv {

class Image;

class AutoDisableMe final : public Behaviour {
 public:
  Ref<Image> imageCheck;

  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override { v(imageCheck); }
};

}  // namespace zv
