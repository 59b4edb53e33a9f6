/*
 * Carries the live view in both directions: Capture reads a part of a render target and encodes it
 * as JPEG for sending, and Show decodes a received JPEG and puts it on screen. Both report failure
 * by returning false, and a failed call leaves the jpeg or decoded output as it was.
 */
#include "online/live_view_picture.h"

#include <memory>

#include "core/modules.h"
#include "platform/image/jpeg_codec.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/ui/raw_image.h"

namespace zv {

bool LiveViewPicture::Capture(RenderTexture* target, const glm::ivec4& rect, int maxPing, Picture* buffer,
                              std::vector<uint8_t>* jpeg) {
  if (!Modules::startViewOnline) return false;
  // Without a pingMs function the line is not judged at all.
  if (pingMs && pingMs() > maxPing) return false;  // a slow line: the opponent keeps the last picture
  Renderer* renderer = Renderer::Active();
  if (!renderer || !target) return false;
  std::vector<uint8_t> pixels = renderer->ReadPixels(target, rect);
  // rect.z and rect.w are width and height, at 4 bytes a pixel: 64 x 48 must give 12288 bytes. A
  // short or empty read stops here, before the buffer is touched.
  if (pixels.size() != static_cast<size_t>(rect.z) * static_cast<size_t>(rect.w) * 4) return false;
  buffer->width = rect.z;
  buffer->height = rect.w;
  buffer->pixels = std::move(pixels);
  std::vector<uint8_t> encoded;
  std::string error;
  if (!EncodeJpeg(*buffer, &encoded, &error)) {
    Log("live view: " + error);
    return false;
  }
  *jpeg = std::move(encoded);
  return true;
}

bool LiveViewPicture::Show(const std::vector<uint8_t>& data, int width, int height, const std::string& textureName,
                           Picture* decoded, RawImage* image) {
  // The limits bound the work one received picture can cause. The cast comes before the
  // multiplication so that the product is computed in 64 bits.
  DecodeLimits limits;
  limits.maxWidth = width;
  limits.maxHeight = height;
  limits.maxPixels = static_cast<int64_t>(width) * height;
  limits.maxInputBytes = 64 * 1024;
  Picture picture;
  std::string error;
  if (!DecodeJpeg(data, &picture, &error, limits)) {
    Log("live view: refused a picture: " + error);
    return false;
  }
  *decoded = std::move(picture);
  TextureLibrary::Global().Register(textureName,
                                    std::make_shared<Texture>(decoded->width, decoded->height, decoded->pixels));
  if (image) {
    image->texture = textureName;
    image->uvRect = {{0.0f, 0.0f}, {1.0f, 1.0f}};
  }
  return true;
}

}  // namespace zv
