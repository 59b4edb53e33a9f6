#include "online/send_view_enemy_new.h"

#include "core/modules.h"
#include "platform/image/jpeg_codec.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/ui/raw_image.h"

namespace zv {

void SendViewEnemyNew::CallStart() {
  statusSend = false;
  rectImage = {0, 0, widthImage, heighImage};
  Picture blank(widthImage, heighImage);
  if (isWriting) {
    sendImage = std::move(blank);
    InvokeRepeating("UpdateSendImage", 0.1f, 0.1f, [this] { UpdateSendImage(); });
  } else {
    receiveImage = std::move(blank);
  }
}

void SendViewEnemyNew::UpdateSendImage() {
  if (!Modules::startViewOnline) return;
  if (pingMs && pingMs() > maxPing) return;  // a slow line: the opponent keeps the last picture
  Renderer* renderer = Renderer::Active();
  if (!renderer || !myRender) return;
  std::vector<uint8_t> pixels = renderer->ReadPixels(myRender.get(), rectImage);
  if (pixels.size() != static_cast<size_t>(widthImage) * static_cast<size_t>(heighImage) * 4) return;
  sendImage.width = widthImage;
  sendImage.height = heighImage;
  sendImage.pixels = std::move(pixels);
  std::string error;
  if (!EncodeJpeg(sendImage, &byteImage, &error)) {
    Log("live view: " + error);
    return;
  }
  statusSend = true;  // a picture not sent yet is simply replaced by this one
}

bool SendViewEnemyNew::WriteView(std::vector<uint8_t>* out) {
  if (!Modules::startViewOnline || !isWriting || !statusSend) return false;
  statusSend = false;
  *out = byteImage;
  return true;
}

bool SendViewEnemyNew::ReadView(const std::vector<uint8_t>& data) {
  if (!Modules::startViewOnline || isWriting || !myImage) return false;
  DecodeLimits limits;
  limits.maxWidth = widthImage;
  limits.maxHeight = heighImage;
  limits.maxPixels = static_cast<int64_t>(widthImage) * heighImage;
  limits.maxInputBytes = 64 * 1024;
  Picture decoded;
  std::string error;
  if (!DecodeJpeg(data, &decoded, &error, limits)) {
    ++refusedPictures;
    Log("live view: refused a picture: " + error);
    return false;
  }
  byteImage = data;
  receiveImage = std::move(decoded);
  const std::string name = TextureName();
  TextureLibrary::Global().Register(name, std::make_shared<Texture>(receiveImage.width, receiveImage.height,
                                                                    receiveImage.pixels));
  if (RawImage* image = myImage.get()) {
    image->texture = name;
    image->uvRect = {{0.0f, 0.0f}, {1.0f, 1.0f}};
  }
  ++shownPictures;
  return true;
}

std::string SendViewEnemyNew::TextureName() const { return "Online/LiveView" + std::to_string(viewId); }

void SendViewEnemyNew::OnDestroy() {
  if (!isWriting) {
    if (RawImage* image = myImage.get(); image && image->texture == TextureName()) image->texture.clear();
  }
}

}  // namespace zv
