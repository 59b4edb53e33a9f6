#pragma once
// Textures by name: UI sprites, downloaded pictures and render targets are registered here
// and widgets refer to them by name, so widgets stay plain copyable data.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace zv {

struct NamedTexture {
  std::shared_ptr<Texture> texture;
  glm::vec4 borders{0.0f};  // nine-slice borders in texture pixels: left, bottom, right, top
};

class TextureLibrary {
 public:
  static TextureLibrary& Global();

  void Register(const std::string& name, std::shared_ptr<Texture> texture, glm::vec4 borders = glm::vec4(0.0f));
  void Remove(const std::string& name);
  // Null when nothing is registered under the name.
  const NamedTexture* Find(const std::string& name) const;
  void Clear() { textures_.clear(); }

 private:
  std::map<std::string, NamedTexture> textures_;
};

}  // namespace zv
