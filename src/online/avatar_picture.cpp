/*
 * Crops a downloaded picture and puts it into the texture library under a name hashed from its
 * address, so the same address gives the same name within a run.
 */
#include "online/avatar_picture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/render/texture_library.h"

namespace zv {

Picture AvatarPicture::LowerLeft(const Picture& picture) {
  const int w = std::min(picture.width, kMaxSide);
  const int h = std::min(picture.height, kMaxSide);
  Picture out(w, h);
  // Rows are stored top first: the lower rows are the last h of them.
  const int top = picture.height - h;
  // Copied row by row because the source may be wider than the crop. From a 300 x 200 picture this
  // takes columns 0 to 127 of rows 72 to 199.
  for (int y = 0; y < h; ++y) std::memcpy(out.Pixel(0, y), picture.Pixel(0, top + y), static_cast<size_t>(w) * 4);
  return out;
}

std::string AvatarPicture::Register(const std::string& url, const Picture& picture) {
  const Picture face = LowerLeft(picture);
  const std::string sprite = "Web/" + std::to_string(std::hash<std::string>{}(url));
  TextureLibrary::Global().Register(sprite, std::make_shared<Texture>(face.width, face.height, face.pixels));
  return sprite;
}

}  // namespace zv
