#pragma once
#include <cstdint>

namespace zv {

// Frame clock. Scaled time stops with timeScale 0; unscaled time always runs.
class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;

  // Read by gameplay code: during fixed steps deltaTime is the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  double timeExact() const { return time_; }
  double unscaledTimeExact() const { return unscaledTime_; }
  float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }
  // The frame whose work is under way; between frames, the one that has just ended.
  int64_t currentFrame() const { return inFrame_ ? frameCount_ : frameCount_ - 1; }

  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  void SetFixedDeltaTime(float s) { if (s > 0) fixedDeltaTime_ = s; }
  void SetMaximumDeltaTime(float s) { if (s > 0) maximumDeltaTime_ = s; }

  // Engine side.
  void BeginFrame(float realDelta);
  // True while another fixed step is due; advances fixed time by one step.
  bool NextFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }
  void EndFrame() {
    ++frameCount_;
    inFrame_ = false;
  }
  void MarkLevelLoad() { levelLoadTime_ = time_; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double levelLoadTime_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
};

}  // namespace zv
