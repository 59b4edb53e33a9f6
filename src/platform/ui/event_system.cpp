/*
 * Turns each frame's touches into pointer events for UI components and feeds the keyboard to the
 * focused input field. PointerDown hit-tests once and stores the handlers found for that finger in
 * pointers_; move, held and up events then go to those stored handlers, wherever the finger is by
 * then. A drag starts only past kDragThreshold and may take the press away from another component.
 * EarlyUpdate sets the order: input refresh, layout, touches, then keyboard.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/touch_surface.h"

namespace zv {
namespace {


bool Running(const Component* c) {
  const auto* b = dynamic_cast<const Behaviour*>(c);
  return b ? b->isActiveAndEnabled() : (c->gameObject() && c->gameObject()->activeInHierarchy());
}

// First component taking H on the object or up its parents.
template <class H>
Component* FindHandler(GameObject* go) {
  // The innermost match wins, and a component that is not running is passed over, so the search
  // goes on to the parents.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (dynamic_cast<H*>(c.get()) && Running(c.get())) return c.get();
  return nullptr;
}

template <class H>
H* As(const Ref<Component>& r) {
  // Checked afresh before each call, because an earlier handler may have disabled the component
  // since it was stored.
  Component* c = r.get();
  return c && Running(c) ? dynamic_cast<H*>(c) : nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine, Input& input) : engine_(&engine), input_(&input) {
  engine.AddSystem(this);
}

EventSystem::~EventSystem() { engine_->RemoveSystem(this); }

EventSystem* EventSystem::Of(const Engine& engine) { return engine.FindSystem<EventSystem>(); }

Graphic* EventSystem::Raycast(glm::vec2 screen) const {
  World& world = engine_->world();
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.Enlisted<Canvas>())
    if (c->isRootCanvas() && c->isActiveAndEnabled()) canvases.push_back(c);
  // Later canvases draw over earlier ones of the same order.
  std::reverse(canvases.begin(), canvases.end());
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
  for (const Canvas* c : canvases) {
    const std::vector<Graphic*> graphics = c->GraphicsInDrawOrder();
    // Backwards through the draw order, so the graphic drawn last is hit first.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
      if ((*it)->raycastTarget && (*it)->RaycastHit(screen)) return *it;
  }
  // Surfaces outside any canvas: the newest one wins.
  std::vector<TouchSurface*> surfaces = world.Enlisted<TouchSurface>();
  for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it)
    if (!(*it)->canvas() && (*it)->isActiveAndEnabled() && (*it)->raycastTarget && (*it)->RaycastHit(screen))
      return *it;
  return nullptr;
}

// A negative fingerId accepts any touch. With no touches at all, 0 or a negative id tests the
// mouse position instead. Hitting a TouchSurface does not count as being over an object.
bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  for (const Touch& t : input_->touches()) {
    if (fingerId >= 0 && t.fingerId != fingerId) continue;
    const Graphic* g = Raycast(t.position);
    if (g && !dynamic_cast<const TouchSurface*>(g)) return true;
  }
  if (fingerId <= 0 && input_->touchCount() == 0) {  // the hovering mouse
    const Graphic* g = Raycast(input_->mousePosition());
    return g && !dynamic_cast<const TouchSurface*>(g);
  }
  return false;
}

PointerEventData EventSystem::EventFor(const Touch& t, const Pointer& p) const {
  return {.fingerId = t.fingerId, .position = t.position, .delta = t.deltaPosition,
          .pressPosition = p.pressPosition, .dragging = p.dragging};
}

InputField* EventSystem::focusedField() const {
  auto* f = dynamic_cast<InputField*>(focused_.get());
  return f && f->isFocused() ? f : nullptr;
}

void EventSystem::Focus(InputField* field) {
  if (InputField* old = focusedField(); old && old != field) old->DeactivateInputField();
  focused_ = field;
}

void EventSystem::PointerDown(const Touch& t) {
  Graphic* hit = Raycast(t.position);
  GameObject* go = hit ? hit->gameObject() : nullptr;
  Pointer p;
  p.pressPosition = p.position = t.position;
  p.click = FindHandler<IPointerClickHandler>(go);
  Component* down = FindHandler<IPointerDownHandler>(go);
  // Without a down handler the click handler stands in, so it can still receive the up event if it
  // takes one.
  p.press = down ? down : p.click.get();
  p.drag = FindHandler<IDragHandler>(go);
  p.held = FindHandler<IPointerHeldHandler>(go);

  // Pressing anywhere but the field being edited ends its edit.
  if (InputField* field = focusedField(); field && p.click.get() != field) {
    // Cleared before the field is told, so focusedField already gives null while the field shuts
    // down.
    focused_ = nullptr;
    field->DeactivateInputField();
  }
  pointers_[t.fingerId] = p;
  const PointerEventData e = EventFor(t, p);
  if (auto* h = As<IPointerDownHandler>(p.press)) h->OnPointerDown(e);
}

void EventSystem::PointerMove(const Touch& t) {
  auto it = pointers_.find(t.fingerId);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  p.position = t.position;
  if (!p.dragging && p.drag && glm::length(t.position - p.pressPosition) >= kDragThreshold) {
    p.dragging = true;
    const PointerEventData begin = EventFor(t, p);
    if (auto* d = As<IDragHandler>(p.drag)) d->OnBeginDrag(begin);
    // A drag taken by another component withdraws the press: it gets its up event now, and
    // clearing click keeps the release from clicking. A button inside a list that handles drags
    // thus does not fire after scrolling.
    if (p.press.get() != p.drag.get()) {
      if (auto* up = As<IPointerUpHandler>(p.press)) up->OnPointerUp(begin);
      p.press = nullptr;
      p.click = nullptr;
    }
  }
  if (p.dragging)
    if (auto* d = As<IDragHandler>(p.drag)) d->OnDrag(EventFor(t, p));
}

void EventSystem::PointerHeld(const Touch& t) {
  auto it = pointers_.find(t.fingerId);
  if (it == pointers_.end()) return;
  if (auto* h = As<IPointerHeldHandler>(it->second.held)) h->OnPointerHeld(EventFor(t, it->second));
}

void EventSystem::PointerUp(const Touch& t) {
  auto it = pointers_.find(t.fingerId);
  if (it == pointers_.end()) return;
  // Copied and erased first, so the finger is no longer tracked while handlers run and the
  // iterator is not needed after them.
  const Pointer p = it->second;
  pointers_.erase(it);
  const PointerEventData e = EventFor(t, p);
  if (auto* up = As<IPointerUpHandler>(p.press)) up->OnPointerUp(e);
  if (p.click) {
    Graphic* hit = Raycast(t.position);
    // Compares handlers, not graphics: pressing a button's child label and releasing on its
    // background still clicks, as both lead up to the same button.
    Component* releasedOn = FindHandler<IPointerClickHandler>(hit ? hit->gameObject() : nullptr);
    if (releasedOn == p.click.get())
      if (auto* c = As<IPointerClickHandler>(p.click)) {
        c->OnPointerClick(e);
        if (auto* field = dynamic_cast<InputField*>(releasedOn); field && field->isFocused()) focused_ = field;
      }
  }
  if (p.dragging)
    if (auto* d = As<IDragHandler>(p.drag)) d->OnEndDrag(e);
}

void EventSystem::Keyboard() {
  InputField* field = focusedField();
  if (!field) return;
  // Text goes in before Backspace, so with both in one frame the deletion comes after the new
  // characters.
  if (!input_->inputString().empty()) field->AppendText(input_->inputString());
  if (input_->GetKeyDown(Key::Backspace)) field->Backspace();
  if (input_->GetKeyDown(Key::Return)) {
    focused_ = nullptr;
    field->DeactivateInputField();
  }
}

void EventSystem::EarlyUpdate() {
  input_->Refresh();
  // The hit tests below need up-to-date rects, so layout runs first.
  LayoutRebuilder::RebuildAll(engine_->world());
  // A copy: handlers may push input, never mutate this frame's touches, but stay safe.
  const std::vector<Touch> touches = input_->touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(t);
        PointerHeld(t);
        break;
      case TouchPhase::Moved:
        PointerMove(t);
        PointerHeld(t);
        break;
      case TouchPhase::Stationary:
        PointerHeld(t);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // The release can carry movement of its own; delivering it first lets it start or extend a
        // drag before the up event.
        if (t.deltaPosition != glm::vec2(0.0f)) PointerMove(t);
        PointerUp(t);
        break;
    }
  }
  Keyboard();
  input_->SetTextEntry(focusedField() != nullptr);
}

// Runs layout again to pick up changes made since EarlyUpdate.
void EventSystem::Render() { LayoutRebuilder::RebuildAll(engine_->world()); }

// Sends no down or up events, does no raycast, and looks only at the target's own components, not
// its parents. The first running handler that accepts clicks gets the event; one that refuses is
// passed over.
bool EventSystem::Click(GameObject* target) {
  if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
  for (const auto& c : target->components()) {
    auto* h = dynamic_cast<IPointerClickHandler*>(c.get());
    if (!h || !Running(c.get()) || !h->AcceptsClick()) continue;
    const glm::vec2 at = input_->mousePosition();
    h->OnPointerClick({.fingerId = 0, .position = at, .pressPosition = at});
    if (auto* field = dynamic_cast<InputField*>(c.get()); field && field->isFocused()) focused_ = field;
    return true;
  }
  return false;
}

bool EventSystem::ClickPath(const std::string& path) { return Click(engine_->world().Find(path)); }

}  // namespace zv
