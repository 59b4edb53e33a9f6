#pragma once
#include "platform/scene/component.h"

namespace zv {

// Resizes its own rect to the preferred size of the layout group on the same object
// (a scroll list's content growing with its rows).
class ContentSizeFitter final : public Behaviour {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace zv
