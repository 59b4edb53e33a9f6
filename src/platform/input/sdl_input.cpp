/*
 * Translates SDL events into pushes on the game's Input, one event per call of Handle. Pointer
 * positions go through ToScreen and keys through MapKey, which drops those it doesn't list. Arrow
 * keys and space also start a gesture: Gesture hands a step to a scripted player, which feeds raw
 * touches into the same Input as engine time passes. Engine, Input and Window are held by
 * reference and must outlive this object.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include "platform/loop/engine.h"
#include "platform/window/window.h"

namespace zv {
namespace {
// Added to the touch id modulo 64, so id 0 becomes finger 1 and id 65 becomes finger 2.
constexpr int kTouchFingerBase = 1;  // finger 0 is the mouse

std::optional<Key> MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return std::nullopt;
  }
}
}  // namespace

// The player gets an empty script, so it has only the steps that Gesture passes to Perform.
SdlInput::SdlInput(Engine& engine, Input& input, Window& window)
    : engine_(engine), input_(input), window_(window), gestures_(input, InputScript{}) {}

glm::vec2 SdlInput::ToScreen(float windowX, float windowY) const {
  // Drawable pixels with the origin at the bottom left, as the touch handlers expect.
  const float scale = window_.pixelScale();
  // SDL counts y downwards: with scale 2 and a drawable height of 1600, window y 100 becomes 1600
  // - 200 = 1400.
  return {windowX * scale, static_cast<float>(window_.drawableHeight()) - windowY * scale};
}

void SdlInput::Gesture(ScriptAction action, SwipeDirection direction) {
  ScriptStep step;
  step.action = action;
  step.direction = direction;
  gestures_.Perform(step, engine_.time().unscaledTimeExact());
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; without the check one touch would
      // press both finger 0 and its own finger.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.PushPointerDown(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        input_.PushPointerMove(0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.PushPointerUp(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions come normalised to the window.
      const int finger = kTouchFingerBase + static_cast<int>(e.tfinger.fingerId % 64);
      // ToScreen expects window units, so 0.5 across a window 400 wide is 200 here, and 400 pixels
      // at scale 2.
      const glm::vec2 p = ToScreen(e.tfinger.x * static_cast<float>(window_.width()),
                                   e.tfinger.y * static_cast<float>(window_.height()));
      if (e.type == SDL_FINGERDOWN) input_.PushPointerDown(finger, p);
      if (e.type == SDL_FINGERMOTION) input_.PushPointerMove(finger, p);
      if (e.type == SDL_FINGERUP) input_.PushPointerUp(finger, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const std::optional<Key> key = MapKey(e.key.keysym.sym);
      if (!key) break;
      const bool down = e.type == SDL_KEYDOWN;
      // Typing into a field: space and the arrows are letters and cursor keys, not moves.
      if (down && !e.key.repeat && !input_.textEntry()) {
        switch (*key) {
          case Key::Left: Gesture(ScriptAction::Swipe, SwipeDirection::Left); break;
          case Key::Right: Gesture(ScriptAction::Swipe, SwipeDirection::Right); break;
          case Key::Up: Gesture(ScriptAction::Swipe, SwipeDirection::Up); break;
          case Key::Down: Gesture(ScriptAction::Swipe, SwipeDirection::Down); break;
          case Key::Space: Gesture(ScriptAction::DoubleTap); break;
          default: break;
        }
      }
      // Auto-repeat is dropped for every mapped key, so holding one gives a single down before its
      // up.
      if (down && e.key.repeat) break;
      // A key that has just started a gesture is still pushed as an ordinary key too.
      if (down)
        input_.PushKeyDown(*key);
      else
        input_.PushKeyUp(*key);
      break;
    }
    case SDL_TEXTINPUT:
      input_.PushText(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      // Sent in drawable pixels, the unit ToScreen produces, so pointer positions and screen size
      // stay comparable.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        input_.PushScreenSize(window_.drawableWidth(), window_.drawableHeight());
      break;
    default:
      break;
  }
}

}  // namespace zv
