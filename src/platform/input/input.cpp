/*
 * Turns queued raw events into pointer, key and text state that holds still for a whole engine
 * frame. The Push methods only append to the queue. Refresh, which works once per frame number,
 * clears the previous frame's short-lived state, lets the sources add their events, then applies
 * the queue from the front until an event has to wait. Apply returning false leaves that event and
 * those behind it for the next frame. The mouse button queries are read off finger 0's touch.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <utility>

namespace zv {
Input::Input(Engine& engine, int screenWidth, int screenHeight)
    : engine_(&engine), screenWidth_(screenWidth), screenHeight_(screenHeight) {
  engine.AddSystem(this);
}

// The engine must outlive this object, because the destructor still calls into it.
Input::~Input() { engine_->RemoveSystem(this); }

Input* Input::Of(const Engine& engine) { return engine.FindSystem<Input>(); }

Input* Input::Current() { return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr; }

void Input::PushPointerDown(int fingerId, glm::vec2 position) {
  queue_.push_back({.kind = Kind::Down, .finger = fingerId, .position = position});
}
void Input::PushPointerMove(int fingerId, glm::vec2 position) {
  queue_.push_back({.kind = Kind::Move, .finger = fingerId, .position = position});
}
void Input::PushPointerUp(int fingerId) { queue_.push_back({.kind = Kind::UpAtLast, .finger = fingerId}); }
void Input::PushPointerUp(int fingerId, glm::vec2 position) {
  queue_.push_back({.kind = Kind::Up, .finger = fingerId, .position = position});
}
void Input::PushKeyDown(Key key) { queue_.push_back({.kind = Kind::KeyDown, .key = key}); }
void Input::PushKeyUp(Key key) { queue_.push_back({.kind = Kind::KeyUp, .key = key}); }
void Input::PushText(const std::string& utf8) { queue_.push_back({.kind = Kind::Text, .text = utf8}); }
void Input::PushScreenSize(int width, int height) {
  queue_.push_back({.kind = Kind::Screen, .width = width, .height = height});
}

void Input::AddSource(InputSource* source) {
  // Null and repeated sources are ignored, so adding one twice does not feed it twice a frame.
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}
void Input::RemoveSource(InputSource* source) { std::erase(sources_, source); }

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* Input::FindTouchMutable(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::FingerChanged(int fingerId) const {
  return std::find(changedFingers_.begin(), changedFingers_.end(), fingerId) != changedFingers_.end();
}
void Input::MarkFingerChanged(int fingerId) { changedFingers_.push_back(fingerId); }

void Input::BeginFrame() {
  // A lifted finger stays listed for the rest of its frame so the game can read Ended; it goes at
  // the start of the next.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  changedFingers_.clear();
  // held is left alone, since a key stays down across frames; only the edges last one frame.
  for (KeyState& k : keys_) k.down = k.up = k.changedThisFrame = false;
  inputString_.clear();
}

bool Input::Apply(const RawEvent& e) {
  switch (e.kind) {
    case Kind::Down: {
      // A down right after this finger's up must wait: the ended touch is still listed, and the
      // branch below would revive it as a move instead of starting a new touch.
      if (FingerChanged(e.finger)) return false;
      if (Touch* t = FindTouchMutable(e.finger)) {  // a repeated down is a move
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
      } else {
        touches_.push_back({.fingerId = e.finger, .position = e.position, .phase = TouchPhase::Began});
        MarkFingerChanged(e.finger);
      }
      if (e.finger == 0) mousePosition_ = e.position;
      return true;
    }
    case Kind::Move: {
      Touch* t = FindTouchMutable(e.finger);
      if (!t) {  // hover: only the mouse has a position while nothing is pressed
        if (e.finger == 0) mousePosition_ = e.position;
        return true;
      }
      // Moving now would replace Began with Moved, and the game would miss the press.
      if (FingerChanged(e.finger)) return false;
      // Adds up over the frame: x going from 10 to 14 and then 20 gives a delta of 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      if (e.finger == 0) mousePosition_ = e.position;
      return true;
    }
    case Kind::Up:
    case Kind::UpAtLast: {
      Touch* t = FindTouchMutable(e.finger);
      if (!t) return true;  // release of a finger we never saw go down
      if (FingerChanged(e.finger)) return false;
      if (e.kind == Kind::Up) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
      }
      t->phase = TouchPhase::Ended;
      MarkFingerChanged(e.finger);
      // Read from the touch, because UpAtLast carries no position of its own.
      if (e.finger == 0) mousePosition_ = t->position;
      return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      KeyState& k = keys_[Index(e.key)];
      const bool pressing = e.kind == Kind::KeyDown;
      if (k.held == pressing) return true;  // key repeat, or a release we never saw pressed
      // With a down and an up queued together, the down sets held and the up stops here; next
      // frame BeginFrame clears the flag and the up goes through.
      if (k.changedThisFrame) return false;
      k.held = pressing;
      (pressing ? k.down : k.up) = true;
      k.changedThisFrame = true;
      return true;
    }
    case Kind::Text:
      inputString_ += e.text;
      return true;
    case Kind::Screen:
      // A size with a zero or negative side is dropped and the last good one kept.
      if (e.width > 0 && e.height > 0) {
        screenWidth_ = e.width;
        screenHeight_ = e.height;
      }
      return true;
  }
  return true;
}

void Input::Refresh() {
  const int64_t frame = engine_->time().frameCount();
  // A second BeginFrame in one frame would wipe the Began phases and key edges before the game had
  // read them.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  BeginFrame();
  const double now = engine_->time().unscaledTimeExact();
  // Index loop: a source may remove itself while being fed.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Feed(*this, now);
  while (!queue_.empty()) {
    // The blocked event stays at the front, so later events, even for other fingers or keys,
    // cannot overtake it.
    if (!Apply(queue_.front())) break;
    queue_.pop_front();
  }
}

bool Input::GetMouseButtonDown(int button) const {
  // Buttons other than 0 get a null touch and so read as false.
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) const {
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonUp(int button) const {
  const Touch* t = button == 0 ? FindTouch(0) : nullptr;
  return t && t->phase == TouchPhase::Ended;
}

}  // namespace zv
