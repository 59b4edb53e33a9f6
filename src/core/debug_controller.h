#pragma once
// Optional overlay for development: a text others can write to (Modules::textDebug) and, when
// asked, a frame-rate line once a second.
#include "platform/scene/component.h"

namespace zv {

class Text;

class DebugController final : public Behaviour {
 public:
  static constexpr size_t kKeepLines = 8;

  Ref<Text> textDebug;
  bool checkFPS = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(textDebug); }

  // Appends "\nFPS:" and the smoothed frame rate.
  void ShowFPS();
  // Keeps only the last kKeepLines lines, so the overlay does not grow without bound.
  void TrimText();
  float smoothDeltaTime() const { return smoothDeltaTime_; }

 private:
  float smoothDeltaTime_ = 0.0f;
};

}  // namespace zv
