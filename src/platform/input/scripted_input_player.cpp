/*
 * Plays a parsed script into an Input as raw events at their due times. On each Feed, due script
 * steps go through Expand, which turns them into timed raw events in pending_, and due raw events
 * are taken off its front and pushed to the input. That relies on pending_ staying sorted by time,
 * which Schedule sees to. Press steps skip the queue and call the press handler directly. Perform
 * sends a single step down the same route without touching the script.
 */
#include "platform/input/scripted_input_player.h"

#include <algorithm>

namespace zv {

ScriptedInputPlayer::ScriptedInputPlayer(Input& input, InputScript script, PressHandler press)
    : input_(&input), script_(std::move(script)), press_(std::move(press)) {
  input.AddSource(this);
}

// The input must outlive the player, since it is used here to unregister.
ScriptedInputPlayer::~ScriptedInputPlayer() { input_->RemoveSource(this); }

void ScriptedInputPlayer::Schedule(Timed e) {
  // upper_bound places an event after those with the same time, so a tap's down stays ahead of its
  // up.
  auto it = std::upper_bound(pending_.begin(), pending_.end(), e.at,
                             [](double at, const Timed& t) { return at < t.at; });
  pending_.insert(it, e);
}

void ScriptedInputPlayer::Expand(const ScriptStep& step, const Input& input) {
  const glm::vec2 screen = input.screenSize();
  const glm::vec2 point = step.point.value_or(screen * 0.5f);
  const double t = step.at;
  const int f = step.finger;
  auto tap = [&](double at) {
    Schedule({at, Raw::Down, f, point});
    // The up shares the down's time; Input holds it back a frame, so the press is still seen.
    Schedule({at, Raw::Up, f, point});
  };
  switch (step.action) {
    case ScriptAction::Tap:
      tap(t);
      break;
    case ScriptAction::DoubleTap:
      tap(t);
      tap(t + kDoubleTapGap);
      break;
    case ScriptAction::Swipe: {
      // Horizontal distance follows the screen width, vertical the height.
      const glm::vec2 scale = screen / glm::vec2(480.0f, 800.0f);
      glm::vec2 dir{0.0f};
      switch (step.direction) {
        case SwipeDirection::Left: dir = {-1, 0}; break;
        case SwipeDirection::Right: dir = {1, 0}; break;
        case SwipeDirection::Up: dir = {0, 1}; break;
        case SwipeDirection::Down: dir = {0, -1}; break;
      }
      // On a 960 by 800 screen scale is (2, 1), so a left swipe covers twice kSwipeDistance.
      const glm::vec2 travel = dir * kSwipeDistance * scale;
      Schedule({t, Raw::Down, f, point});
      // k ends at exactly 1, so the last move lands on the swipe's end point.
      for (int i = 1; i <= kSwipeMoves; ++i) {
        const float k = static_cast<float>(i) / kSwipeMoves;
        Schedule({t + kSwipeDuration * k, Raw::Move, f, point + travel * k});
      }
      // One step after the last move, so the held finger is seen at the end point.
      Schedule({t + kSwipeDuration + kSwipeDuration / kSwipeMoves, Raw::Up, f, point + travel});
      break;
    }
    case ScriptAction::Back:
      Schedule({t, Raw::KeyDown});
      Schedule({t, Raw::KeyUp});
      break;
    case ScriptAction::Type:
      // Escape only fills the key's slot; a Text event is pushed from its text alone.
      Schedule({t, Raw::Text, 0, {}, Key::Escape, step.text});
      break;
    case ScriptAction::Key: {
      const Key key = step.text == "return" ? Key::Return : Key::Backspace;
      Schedule({t, Raw::KeyDown, 0, {}, key});
      Schedule({t, Raw::KeyUp, 0, {}, key});
      break;
    }
    case ScriptAction::Press:
      // Runs during expansion. A missing handler or a false result leaves a warning, and play goes
      // on.
      if (!press_ || !press_(step.target))
        warnings_.push_back("line " + std::to_string(step.line) + ": no button to press at " + step.target);
      break;
    case ScriptAction::Down:
      Schedule({t, Raw::Down, f, point});
      break;
    case ScriptAction::Move:
      Schedule({t, Raw::Move, f, point});
      break;
    case ScriptAction::Up:
      if (step.point)
        Schedule({t, Raw::Up, f, *step.point});
      else
        Schedule({t, Raw::UpAtLast, f});
      break;
  }
}

void ScriptedInputPlayer::Perform(ScriptStep step, double unscaledTime) {
  // Replaces the step's own time, so a swipe performed at 5.0 starts at 5.0 whatever it held
  // before. Its raw events wait for a Feed.
  step.at = unscaledTime;
  Expand(step, *input_);
}

void ScriptedInputPlayer::Feed(Input& input, double unscaledTime) {
  const auto& steps = script_.steps();
  // Expanding and pushing interleave so that a press lands after the raw events due before it.
  while (true) {
    const bool stepDue = next_ < steps.size() && steps[next_].at <= unscaledTime;
    const bool rawDue = !pending_.empty() && pending_.front().at <= unscaledTime;
    if (!stepDue && !rawDue) break;
    // On a tie the raw event goes first: with both due at 2.0, it is pushed before the step
    // expands.
    if (stepDue && (!rawDue || steps[next_].at < pending_.front().at)) {
      Expand(steps[next_++], input);
      continue;
    }
    // Copied, because the erase on the next line removes the original.
    const Timed e = pending_.front();
    pending_.erase(pending_.begin());
    switch (e.kind) {
      case Raw::Down: input.PushPointerDown(e.finger, e.position); break;
      case Raw::Move: input.PushPointerMove(e.finger, e.position); break;
      case Raw::Up: input.PushPointerUp(e.finger, e.position); break;
      case Raw::UpAtLast: input.PushPointerUp(e.finger); break;
      case Raw::KeyDown: input.PushKeyDown(e.key); break;
      case Raw::KeyUp: input.PushKeyUp(e.key); break;
      case Raw::Text: input.PushText(e.text); break;
    }
  }
}

}  // namespace zv
