#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/curved_world.h"
#include "platform/render/material.h"

namespace zv {

// Scene-wide look: ambient light, linear fog, the sky material and the world bend. The game
// changes these at run time (fog and bend every physics step); the renderer reads them
// each frame.
struct RenderSettings {
  glm::vec4 ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
  bool fog = false;
  glm::vec4 fogColor{0.75f, 0.85f, 1.0f, 1.0f};
  float fogStartDistance = 30.0f;
  float fogEndDistance = 120.0f;
  // Drawn first by cameras that clear to the sky.
  std::shared_ptr<Material> skybox;
  CurvedWorld bend;
  // Samples a pixel of the screen takes (1: none). Drawing goes into a multisampled buffer
  // that is resolved onto the screen at the end of the frame; the driver's maximum caps it.
  int multisample = 1;

  // The settings in force for this process.
  static RenderSettings& Active();
  static void Reset() { Active() = RenderSettings{}; }
};

}  // namespace zv
