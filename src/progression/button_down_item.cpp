/*
 * Opens and closes one list row by changing its preferred height. ButtonDown and ButtonUp only set
 * a direction and restart the counter; FixedUpdate does the moving and sets statusOpen at the end.
 * While mesRun is true, further presses are ignored.
 */
#include "progression/button_down_item.h"

#include "core/modules.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace zv {

void ButtonDownItem::Start() {
  if (ScrollRect* scroll = myScrollrect.get()) {
    // Must be read before TurnOffEffectScroll zeroes them, as TurnOnEffectScroll restores these
    // copies.
    originElas = scroll->elasticity;
    originDeceler = scroll->decelerationRate;
  }
  // The defaults give (160 - 80) / 10 = 8 units per step; max keeps a timeRun of 0 from dividing
  // by zero.
  stepRun = (maxHeightItem - minHeightItem) / static_cast<float>(std::max(timeRun, 1));
  Transform* row = transform()->parent() ? transform()->parent()->parent() : nullptr;
  if (row && !layoutEdit) layoutEdit = row->gameObject()->GetComponent<LayoutElement>();
}

void ButtonDownItem::ButtonClick() {
  if (statusOpen)
    ButtonUp();
  else
    ButtonDown();
}

void ButtonDownItem::ButtonDown() {
  if (mesRun) return;
  typeRun = 1;
  mesRun = true;
  runTime = 0;
  TurnOffEffectScroll();
  // A row opening near the bottom of the screen pulls the list up with it.
  const Input* input = Input::Of(Engine::Current());
  if (input && input->screenSize().y > 0) {
    // Scales the pointer to KTCScenes units: if KTCScenes.y is 800 on a screen 1600 high, a y of
    // 300 becomes 150. The default pointWorld of -1 is below any pointer on the screen, so nothing
    // is pulled.
    const float height = input->mousePosition().y * Modules::KTCScenes.y / input->screenSize().y;
    pullUp = height < pointWorld;
  }
  CloseItemOther();
}

void ButtonDownItem::ButtonUp() {
  if (mesRun) return;
  typeRun = -1;
  mesRun = true;
  runTime = 0;
}

void ButtonDownItem::CloseItemOther() {
  GameObject* list = listItems.get();
  if (!list) return;
  for (Transform* row : list->transform()->children()) {
    Transform* elements = row->Find("AllElements");
    Transform* header = elements ? elements->Find("ButDown") : nullptr;
    auto* other = header ? header->gameObject()->GetComponent<ButtonDownItem>() : nullptr;
    // Rows already moving are left alone, as ButtonUp would ignore them anyway.
    if (other && other != this && other->statusOpen && !other->mesRun) other->ButtonUp();
  }
}

void ButtonDownItem::TurnOffEffectScroll() {
  if (ScrollRect* scroll = myScrollrect.get()) {
    scroll->elasticity = 0.0f;
    scroll->decelerationRate = 0.0f;
    scroll->velocity = glm::vec2(0.0f);
  }
}

void ButtonDownItem::TurnOnEffectScroll() {
  if (ScrollRect* scroll = myScrollrect.get()) {
    scroll->elasticity = originElas;
    scroll->decelerationRate = originDeceler;
  }
}

void ButtonDownItem::FixedUpdate() {
  if (!mesRun) return;
  LayoutElement* layout = layoutEdit.get();
  // With timeRun 10, ten calls move the row and the eleventh finishes it.
  if (runTime < timeRun) {
    ++runTime;
    const float step = static_cast<float>(typeRun) * stepRun;
    if (layout) layout->preferredHeight += step;
    // statusOpen changes only at the end, so this holds while opening and not while closing.
    if (objParent && !statusOpen && pullUp)
      if (auto* rect = objParent->GetComponent<RectTransform>())
        rect->anchoredPosition = {0.0f, rect->anchoredPosition.y + step};
    return;
  }
  if (typeRun > 0) {
    // Setting the exact height removes rounding left by the steps, and makes a timeRun of 0 jump
    // straight there.
    if (layout) layout->preferredHeight = maxHeightItem;
    statusOpen = true;
    TurnOnEffectScroll();
  } else {
    if (layout) layout->preferredHeight = minHeightItem;
    statusOpen = false;
  }
  mesRun = false;
  pullUp = false;
}

}  // namespace zv
