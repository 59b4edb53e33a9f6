#pragma once
// A behaviour beside a UI graphic that changes the geometry the graphic has just drawn (a
// colour ramp, an outline): the UI renderer hands it the graphic's vertices each frame.
#include <span>

#include "platform/render/overlay_batcher.h"
#include "platform/scene/component.h"

namespace zv {

class MeshEffect : public Behaviour {
 public:
  // The vertices of this object's graphic, in screen pixels, origin bottom-left.
  virtual void ModifyMesh(std::span<OverlayVertex> vertices) const = 0;
};

}  // namespace zv
