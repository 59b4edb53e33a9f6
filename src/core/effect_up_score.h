#pragma once
// On a UI text: counts the number up from 0 to its value over timeEffect physics steps, with a
// colour and size pulse (rising, one turning step, falling) and the exact value at the end.
#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Text;

class EffectUpScore final : public Behaviour {
 public:
  int timeEffect = 10;
  int timeHalfEffect = 5;
  glm::vec4 colorEffect{1.0f, 0.9216f, 0.0157f, 1.0f};
  int addSizeFont = 5;
  Ref<Text> myText;
  bool mesEffect = false;
  glm::vec4 oldColor{1.0f};
  float oldSize = 20.0f;
  float stepScore = 0.0f;
  glm::vec4 stepColor{1.0f};
  float stepSize = 0.0f;
  bool runUp = true;
  int runTime = 0;
  float scoreNew = 0.0f;
  float scoreRun = 0.0f;

  void Awake() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override { v(myText); }

  void StartEffect(float score);

 private:
  bool remembered_ = false;
  // One step of the pulse: +1 grows and warms the text, -1 takes it back.
  void Pulse(float sign);
};

}  // namespace zv
