#pragma once
// Makes the track drift slowly left/right and up/down while running: each of the four bend
// parameters moves at a random rate (scaled by the game speed) until it reaches one of its
// limits, then draws a new rate. The bend is on only while this object is active.
#include <glm/glm.hpp>

#include "platform/render/curved_world.h"
#include "platform/scene/component.h"

namespace zv {

class CurvedController final : public Behaviour {
 public:
  // The bend the renderer reads; null means the scene's (RenderSettings::Active().bend).
  CurvedWorld* myCurved = nullptr;

  float maxXBend = 1.5f, minXBend = -2.5f;
  float maxYBend = 2.0f, minYBend = -2.0f;
  float maxXBias = 20.0f, minXBias = 5.0f;
  float maxYBias = 20.0f, minYBias = 5.0f;
  glm::vec2 speedXBend{-0.01f, 0.01f};
  glm::vec2 speedYBend{-0.01f, 0.01f};
  glm::vec2 speedXBias{-0.01f, 0.01f};
  glm::vec2 speedYBias{-0.01f, 0.01f};
  bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;
  float valueXBend = 0.0f, valueYBend = 0.0f, valueXBias = 0.0f, valueYBias = 0.0f;

  CurvedWorld& curved() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
};

}  // namespace zv
