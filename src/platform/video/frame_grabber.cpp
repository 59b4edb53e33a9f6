/*
 * Reads the screen through two pixel-pack buffers used in turn. Read starts a copy into one of
 * them, and a later Collect maps it and passes the pixels to the sink, valid only during that
 * call. Calling Collect before Read in each frame gives every copy a frame to complete.
 */
#include "platform/video/frame_grabber.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace zv {

FrameGrabber::~FrameGrabber() {
  for (Slot& s : slots_)
    if (s.buffer) glDeleteBuffers(1, &s.buffer);
}

void FrameGrabber::Read(int screenWidth, int screenHeight, int64_t pts) {
  const int width = screenWidth & ~1, height = screenHeight & ~1;
  if (width <= 0 || height <= 0) return;
  Slot& slot = slots_[next_];
  // Both buffers busy (a read every frame): the older picture is overwritten, never waited for.
  next_ ^= 1;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (!slot.buffer) glGenBuffers(1, &slot.buffer);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
  // Storage is allocated again only when the picture size changes.
  if (slot.bytes != bytes) {
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
    slot.bytes = bytes;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // With a pack buffer bound, the null pointer means offset 0 in it, and the call need not wait
  // for the pixels.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  slot.pending = true;
  slot.readAt = frame_;
  slot.width = width;
  slot.height = height;
  slot.pts = pts;
}

void FrameGrabber::Collect(const Sink& sink, bool now) {
  ++frame_;
  Slot* order[2] = {&slots_[0], &slots_[1]};
  // Older picture first, so the sink receives rising pts.
  if (order[1]->readAt < order[0]->readAt) std::swap(order[0], order[1]);
  for (Slot* slot : order) {
    if (!slot->pending || (!now && slot->readAt >= frame_)) continue;
    slot->pending = false;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot->buffer);
    const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(slot->bytes), GL_MAP_READ_BIT);
    if (mapped) {
      sink(static_cast<const uint8_t*>(mapped), slot->width, slot->height, slot->pts);
      glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
}

void FrameGrabber::Drop() {
  for (Slot& s : slots_) s.pending = false;
}

}  // namespace zv
