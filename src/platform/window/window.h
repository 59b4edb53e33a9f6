#pragma once
// The game's single SDL window with its OpenGL ES 3.0 context. Also runs with no display at
// all (CI, screenshots): SDL's offscreen driver gives a GLES context on Mesa's llvmpipe.
#include <functional>
#include <string>

union SDL_Event;

namespace zv {

struct WindowOptions {
  std::string title = "Zelvoran";
  int width = 480;   // window size in screen coordinates (portrait phone by default)
  int height = 800;
  bool resizable = true;
  bool vsync = true;
  // Render without showing anything. Also chosen when no display is reachable.
  bool offscreen = false;
  bool fullscreen = false;  // the desktop's own mode; F11 toggles it
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window and makes its context current. False (with error()) when no GLES 3
  // context can be had at all.
  bool Open(const WindowOptions& options = {});
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  bool isOffscreen() const { return offscreen_; }
  const std::string& error() const { return error_; }
  // Which way the context was made ("sdl-window", "sdl-offscreen").
  const std::string& backendName() const { return backendName_; }

  // Window size in screen coordinates and the drawable size in pixels (they differ on
  // high-DPI screens; rendering always uses the drawable size).
  int width() const { return width_; }
  int height() const { return height_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  float pixelScale() const { return width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f; }

  // Drains SDL's queue: keeps the sizes current, notes close requests and hands every
  // event to the listener (the input layer). False once the window was asked to close.
  bool PumpEvents();
  bool closeRequested() const { return closeRequested_; }
  void SetEventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }
  // For the input layer when it pumps SDL itself: apply an event's effect on the window.
  void HandleEvent(const SDL_Event& event);

  void MakeCurrent();
  void SwapBuffers();

  // Full screen at the desktop's resolution, or back to the window. F11 toggles it.
  void SetFullscreen(bool on);
  bool isFullscreen() const { return fullscreen_; }
  // The size of the window when not full screen, in screen coordinates: what is kept for
  // the next launch.
  int windowedWidth() const { return windowedWidth_; }
  int windowedHeight() const { return windowedHeight_; }

  // Called with false when the window loses the keyboard focus or is minimised, with true
  // when it has the focus again.
  void SetFocusListener(std::function<void(bool)> listener) { focusListener_ = std::move(listener); }

 private:
  void RefreshSizes();

  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool offscreen_ = false;
  bool closeRequested_ = false;
  bool sdlInitialised_ = false;
  bool fullscreen_ = false;
  int width_ = 0, height_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
  int windowedWidth_ = 0, windowedHeight_ = 0;
  std::string error_;
  std::string backendName_;
  std::function<void(const SDL_Event&)> listener_;
  std::function<void(bool)> focusListener_;
};

}  // namespace zv
