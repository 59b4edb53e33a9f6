/*
 * Owns SDL's video subsystem, one window and its GL context. Open builds them in that order and
 * Close takes them down in reverse, also when Open fails halfway. PumpEvents passes each event
 * through HandleEvent and then to the listener, while RefreshSizes keeps the cached sizes in step
 * with SDL.
 */
#include "platform/window/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace zv {

namespace {

// Looks only at the environment and tries no connection; an empty variable counts as no display.
bool DisplayReachable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
  Close();
  error_.clear();
  offscreen_ = options.offscreen || !DisplayReachable();
  // This has to be settled before SDL's video starts, which is when SDL reads the variable. A
  // driver already named there is kept even for offscreen use, and the window is then just created
  // hidden.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (offscreen_ && !(driver && *driver)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (driver && std::string(driver) == "offscreen") offscreen_ = true;

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video init failed: ") + SDL_GetError();
    return false;
  }
  // Set only after success, so that Close gives back exactly one initialisation.
  sdlInitialised_ = true;
  // SDL applies these attributes when it creates the window and context, so they must come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  if (!w) {
    // The message is taken before Close, whose own SDL calls could replace it.
    error_ = std::string("SDL window failed: ") + SDL_GetError();
    Close();
    return false;
  }
  // Stored before the context is tried, so that Close can destroy the window if that fails.
  window_ = w;
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = ctx;
  // The swap interval applies to the current context, so this comes before it.
  SDL_GL_MakeCurrent(w, ctx);
  // Off screen there is nothing to wait for; on a phone or desktop, tie frames to the display.
  SDL_GL_SetSwapInterval(options.vsync && !offscreen_ ? 1 : 0);
  backendName_ = offscreen_ ? "sdl-offscreen" : "sdl-window";
  closeRequested_ = false;
  // A true left from an earlier Open would make SetFullscreen(true) below return without doing
  // anything.
  fullscreen_ = false;
  windowedWidth_ = options.width;
  windowedHeight_ = options.height;
  RefreshSizes();
  if (options.fullscreen) SetFullscreen(true);
  return true;
}

// The context goes before its window, and the window before the subsystem. Everything is reset
// afterwards, so calling it again does nothing.
void Window::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  context_ = nullptr;
  window_ = nullptr;
  if (sdlInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlInitialised_ = false;
}

void Window::RefreshSizes() {
  auto* w = static_cast<SDL_Window*>(window_);
  if (!w) return;
  SDL_GetWindowSize(w, &width_, &height_);
  SDL_GL_GetDrawableSize(w, &drawableWidth_, &drawableHeight_);
  // Only a normal window updates the windowed size: 480x800 switched to a 1920x1080 desktop
  // changes width_ and height_, but 480x800 stays remembered. The SDL_WINDOW_FULLSCREEN bit is
  // also part of the desktop full-screen flag.
  if (!fullscreen_ && !(SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN))) {
    windowedWidth_ = width_;
    windowedHeight_ = height_;
  }
}

void Window::SetFullscreen(bool on) {
  auto* w = static_cast<SDL_Window*>(window_);
  if (!w || on == fullscreen_) return;
  // If SDL refuses, the flag and sizes stay as they were.
  if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = on;
  RefreshSizes();
}

void Window::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) closeRequested_ = true;
  // Key repeats are ignored, or holding F11 would keep flipping the mode.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen_);
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: RefreshSizes(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      // Repeated states are not filtered, so the listener may hear false twice in a row.
      if (focusListener_) focusListener_(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      if (focusListener_) focusListener_(true);
      break;
    default: break;
  }
}

bool Window::PumpEvents() {
  if (!window_) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The window goes first, so the listener already sees the new sizes.
    HandleEvent(event);
    if (listener_) listener_(event);
  }
  return !closeRequested_;
}

void Window::MakeCurrent() {
  if (window_) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace zv
