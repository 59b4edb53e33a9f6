#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"

namespace zv {

// A signal lamp that cycles green, yellow (when it has one), red at random intervals.
class ChangeLightFence final : public Behaviour {
 public:
  std::shared_ptr<Material> lightRed;
  std::shared_ptr<Material> lightGreen;
  std::shared_ptr<Material> lightYellow;
  glm::vec2 timeChange{5.0f, 10.0f};
  bool lightRedNow = false;
  bool lightYellowNow = false;

  void Start() override;
  void UpdateNewLight();

  void VisitRefs(RefVisitor& v) override { v(renderer_); }

 private:
  void ScheduleNext();
  void Show(const std::shared_ptr<Material>& material);
  Ref<MeshRenderer> renderer_;
};

}  // namespace zv
