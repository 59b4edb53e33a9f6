#pragma once
// A player's avatar as the boards and the target panel show it: the lower-left corner of the
// downloaded picture, at most 128 x 128 pixels, kept in the texture library under a name made
// from its address.
#include <string>

#include "platform/image/picture.h"

namespace zv {

class AvatarPicture {
 public:
  static constexpr int kMaxSide = 128;

  static Picture LowerLeft(const Picture& picture);
  // Registers the cropped picture and returns the sprite name to show it by.
  static std::string Register(const std::string& url, const Picture& picture);
};

}  // namespace zv
