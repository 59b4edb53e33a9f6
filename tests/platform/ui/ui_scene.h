#pragma once
// A running engine with input, an event system and helpers to build UI trees in tests.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zv {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{min " << r.min.x << "," << r.min.y << " size " << r.size.x << "," << r.size.y << "}";
}
}  // namespace zv

namespace zv::test {

class UiScene : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
    World::LifecycleBatch batch(engine.world());
    GameObject* go = CreateUiObject(engine.world(), name);
    Canvas* c = go->AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return c;
  }
  // A rect placed by its bottom-left corner in canvas units (anchored bottom-left).
  RectTransform* MakeRect(const std::string& name, Transform* parent, glm::vec2 min, glm::vec2 size) {
    World::LifecycleBatch batch(engine.world());
    GameObject* go = CreateUiObject(engine.world(), name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->anchoredPosition = min;
    rt->sizeDelta = size;
    return rt;
  }
  Button* MakeButton(const std::string& name, Transform* parent, glm::vec2 min, glm::vec2 size, int* clicks) {
    RectTransform* rt = MakeRect(name, parent, min, size);
    World::LifecycleBatch batch(engine.world());
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Frame() { engine.Frame(kDt); }
  void Tap(glm::vec2 at) { Drag(at, at); }
  // Down at from, one move to to, up: three frames plus one to settle.
  void Drag(glm::vec2 from, glm::vec2 to) {
    input.PushPointerDown(0, from);
    Frame();
    input.PushPointerMove(0, to);
    Frame();
    input.PushPointerUp(0);
    Frame();
  }

  Engine engine;
  Input input{engine};
  EventSystem events{engine, input};
};

}  // namespace zv::test
