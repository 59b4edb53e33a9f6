#pragma once
// What both live-view streamers do with a picture: the writer captures the race camera's small
// render target and encodes it as a JPEG (only while a race is on and the line is fast enough);
// the reader refuses a picture bigger than the stream's size before decoding it, and shows it.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/image/picture.h"

namespace zv {

class RawImage;
class RenderTexture;

class LiveViewPicture {
 public:
  // The current ping to the room service in ms; the room manager points it at its client.
  static inline int (*pingMs)() = nullptr;

  // Reads rect of target into *buffer and encodes it into *jpeg. False, with both left as they
  // were, while no race is on, above maxPing (the opponent keeps the last picture) or when
  // nothing could be read.
  static bool Capture(RenderTexture* target, const glm::ivec4& rect, int maxPing, Picture* buffer,
                      std::vector<uint8_t>* jpeg);
  // Decodes a received picture of at most width x height into *decoded and shows it on image
  // as the texture textureName. False (and logged) for a picture too big or broken.
  static bool Show(const std::vector<uint8_t>& data, int width, int height, const std::string& textureName,
                   Picture* decoded, RawImage* image);
};

}  // namespace zv
