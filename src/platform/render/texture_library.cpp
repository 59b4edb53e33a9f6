/*
 * Maps names to shared textures, with one instance for the whole process; registering a name again
 * replaces its entry.
 */
#include "platform/render/texture_library.h"

namespace zv {

TextureLibrary& TextureLibrary::Global() {
  static TextureLibrary library;
  return library;
}

void TextureLibrary::Register(const std::string& name, std::shared_ptr<Texture> texture, glm::vec4 borders) {
  textures_[name] = {std::move(texture), borders};
}

void TextureLibrary::Remove(const std::string& name) { textures_.erase(name); }

// The pointer stays valid until the name is removed or the library is cleared.
const NamedTexture* TextureLibrary::Find(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace zv
