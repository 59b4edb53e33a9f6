#pragma once
// Copies the finished screen picture out of GL without stalling the frame: each read goes
// into a pixel-pack buffer and is picked up a frame later, when the GPU has long finished it.
// Runs on the thread whose GL context draws the screen, right after a frame is drawn.
#include <cstdint>
#include <functional>

namespace zv {

class FrameGrabber {
 public:
  // Where a picked-up picture goes: RGBA, rows bottom first, width x height (both even).
  using Sink = std::function<void(const uint8_t* rgbaBottomUp, int width, int height, int64_t pts)>;

  FrameGrabber() = default;
  ~FrameGrabber();  // the GL context must still be current
  FrameGrabber(const FrameGrabber&) = delete;
  FrameGrabber& operator=(const FrameGrabber&) = delete;

  // Starts reading the bound read framebuffer (its even-sized lower left part: the renderer binds
  // the screen's picture) for the picture of pts.
  void Read(int screenWidth, int screenHeight, int64_t pts);
  // Hands over the picture read in an earlier frame, if any. Maps only buffers read at least
  // one frame ago unless `now` is set (the end of a recording).
  void Collect(const Sink& sink, bool now = false);
  bool pending() const { return slots_[0].pending || slots_[1].pending; }
  // Forgets pictures not yet collected.
  void Drop();

 private:
  struct Slot {
    unsigned buffer = 0;
    size_t bytes = 0;
    bool pending = false;
    uint64_t readAt = 0;  // the frame the read was started in
    int width = 0, height = 0;
    int64_t pts = 0;
  };
  Slot slots_[2];
  int next_ = 0;
  uint64_t frame_ = 0;  // frames seen, to tell a read of this frame from an older one
};

}  // namespace zv
