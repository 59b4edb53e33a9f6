/*
 * Matches the sentence on the tutorial panel against the known instructions in the current
 * language and returns the gesture that belongs to it, or nothing when the panel is hidden, has no
 * text label or shows some other sentence.
 */
#include "autopilot/tutorial_guide.h"

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace zv {

std::optional<GuideRequest> ReadGuide(const GameObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return std::nullopt;
  const GameObject* label = Modules::GetChildGameObject(const_cast<GameObject*>(panel), "TextGuide");
  const Text* text = label ? label->GetComponent<Text>() : nullptr;
  if (!text) return std::nullopt;
  const int lang = Modules::indexLanguage;
  auto says = [&](const AllLanguages::Texts& t) { return text->text == AllLanguages::Get(t, lang); };
  if (says(AllLanguages::playSwipeLeft)) return GuideRequest{ScriptAction::Swipe, SwipeDirection::Left};
  if (says(AllLanguages::playSwipeRight)) return GuideRequest{ScriptAction::Swipe, SwipeDirection::Right};
  if (says(AllLanguages::playSwipeUp)) return GuideRequest{ScriptAction::Swipe, SwipeDirection::Up};
  if (says(AllLanguages::playSwipeDown)) return GuideRequest{ScriptAction::Swipe, SwipeDirection::Down};
  // Left is only a filler from here on, since a double tap and a press have no direction. A press
  // request carries no path either, so the caller has to find the button.
  if (says(AllLanguages::playUseHoverboard)) return GuideRequest{ScriptAction::DoubleTap, SwipeDirection::Left};
  if (says(AllLanguages::playUseHoverbike)) return GuideRequest{ScriptAction::Press, SwipeDirection::Left};
  return std::nullopt;
}

}  // namespace zv
