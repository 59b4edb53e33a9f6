#pragma once
// Backend-agnostic pointer, touch and key state. A backend (the SDL window, the headless
// script player) pushes raw events at any time; they take effect at the next EarlyUpdate and
// the game reads per-frame state the way the engine it was designed on exposes it.
//
// Coordinates are screen pixels with the origin at the bottom-left corner (y up). The mouse
// is finger 0.
//
// A press and a release that arrive within one frame are never lost: every finger and every
// key changes state at most once per frame. The event that would undo this frame's change
// (an up after a down, a move after a down, a down after an up) waits, with everything queued
// behind it, for the next frame. So a tap reads as GetMouseButtonDown in one frame and
// GetMouseButtonUp in the next, and the Began touch keeps the position the finger went
// down at.
#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/loop/engine.h"

namespace zv {

enum class Key { Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input;

// Something that produces raw events once per frame, just before they are applied (the
// window's event pump, the scripted player).
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Feed(Input& input, double unscaledTime) = 0;
};

class Input final : public FrameSystem {
 public:
  // Registers itself with the engine as a frame system; one per engine.
  explicit Input(Engine& engine, int screenWidth = 480, int screenHeight = 800);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input of an engine, or null when it has none.
  static Input* Of(const Engine& engine);
  // The input of Engine::Current(), or null.
  static Input* Current();

  Engine& engine() const { return *engine_; }

  // ---- Backend side: queued, applied at the next EarlyUpdate.
  void PushPointerDown(int fingerId, glm::vec2 position);
  void PushPointerMove(int fingerId, glm::vec2 position);
  void PushPointerUp(int fingerId);  // at the finger's last position
  void PushPointerUp(int fingerId, glm::vec2 position);
  void PushKeyDown(Key key);
  void PushKeyUp(Key key);
  void PushText(const std::string& utf8);  // typed characters for the focused field
  void PushScreenSize(int width, int height);
  bool HasPendingEvents() const { return !queue_.empty(); }

  // Sources are fed in the order added; the input does not own them.
  void AddSource(InputSource* source);
  void RemoveSource(InputSource* source);

  void EarlyUpdate() override { Refresh(); }

  // ---- Game side: state of the current frame. Only button 0 exists (finger 0).
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 mousePosition() const { return mousePosition_; }

  // Fingers that are down, plus those lifted this frame, in the order they went down.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;

  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKey(Key key) const { return keys_[Index(key)].held; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }

  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return inputString_; }
  // A text field is being edited: the keyboard types into it (a backend then sends no
  // gestures for the keys it maps to swipes). The event system keeps it up to date.
  bool textEntry() const { return textEntry_; }
  void SetTextEntry(bool on) { textEntry_ = on; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  glm::vec2 screenSize() const { return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}; }

 private:
  friend class EventSystem;
  // Applies the queue once per engine frame; later calls in the same frame do nothing, so
  // the event system may refresh first whatever the order of the frame systems.
  void Refresh();

  enum class Kind { Down, Move, Up, UpAtLast, KeyDown, KeyUp, Text, Screen };
  struct RawEvent {
    Kind kind;
    int finger = 0;
    glm::vec2 position{0.0f};
    Key key = Key::Escape;
    std::string text;
    int width = 0, height = 0;
  };
  struct KeyState {
    bool held = false, down = false, up = false, changedThisFrame = false;
  };
  struct FingerFrame {
    int finger;
    bool changed;  // went down or up this frame
  };
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  void BeginFrame();
  // False when the event must wait for the next frame.
  bool Apply(const RawEvent& e);
  Touch* FindTouchMutable(int fingerId);
  bool FingerChanged(int fingerId) const;
  void MarkFingerChanged(int fingerId);

  Engine* engine_;
  int64_t lastFrame_ = -1;
  std::deque<RawEvent> queue_;
  std::vector<InputSource*> sources_;
  std::vector<Touch> touches_;
  std::vector<int> changedFingers_;
  std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
  glm::vec2 mousePosition_{0.0f};
  std::string inputString_;
  bool textEntry_ = false;
  int screenWidth_;
  int screenHeight_;
};

}  // namespace zv
