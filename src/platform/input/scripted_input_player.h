#pragma once
// Plays an InputScript into Input, by unscaled engine time, for the headless harness.
// High-level actions become raw events, so they reach the same touch handlers a finger
// would: tap = down + up at a point; swipe = down, a few moves over 0.06 s covering 150
// reference pixels (scaled from 480 x 800 to the real screen), up; doubletap = two taps
// 0.1 s apart; back = Escape down then up. Input's one-change-per-frame rule spreads a down
// and an up pushed together over two frames. "press" goes to the press handler, which the
// harness wires to the event system's click so the button's onClick runs.
//
// Everything is driven by the engine clock the input refreshes with: no wall clock.
#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace zv {

class ScriptedInputPlayer final : public InputSource {
 public:
  // Returns false when there is no enabled button at the path.
  using PressHandler = std::function<bool(const std::string& targetPath)>;

  // Swipe shape, in reference pixels and seconds.
  static constexpr float kSwipeDistance = 150.0f;
  static constexpr int kSwipeMoves = 3;
  static constexpr double kSwipeDuration = 0.06;
  static constexpr double kDoubleTapGap = 0.1;

  // Adds itself as a source of input and removes itself when destroyed.
  ScriptedInputPlayer(Input& input, InputScript script, PressHandler press = nullptr);
  ~ScriptedInputPlayer() override;
  ScriptedInputPlayer(const ScriptedInputPlayer&) = delete;
  ScriptedInputPlayer& operator=(const ScriptedInputPlayer&) = delete;

  void SetPressHandler(PressHandler press) { press_ = std::move(press); }
  // Carries out one action from now on, outside the script (desktop keys that stand in for
  // swipes and the double tap).
  void Perform(ScriptStep step, double unscaledTime);
  void Feed(Input& input, double unscaledTime) override;

  // Every step has been started and every raw event pushed.
  bool finished() const { return next_ >= script_.steps().size() && pending_.empty(); }
  // Steps that could not be carried out ("line 6: no button at MainGame/UI/ButtonShop").
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  enum class Raw { Down, Move, Up, UpAtLast, KeyDown, KeyUp, Text };
  struct Timed {
    double at;
    Raw kind;
    int finger = 0;
    glm::vec2 position{0.0f};
    Key key = Key::Escape;
    std::string text;
  };
  void Expand(const ScriptStep& step, const Input& input);
  void Schedule(Timed e);

  Input* input_;
  InputScript script_;
  PressHandler press_;
  size_t next_ = 0;
  std::vector<Timed> pending_;  // sorted by time, stable
  std::vector<std::string> warnings_;
};

}  // namespace zv
