/*
 * Runs either end of a picture stream, chosen by isWriting, which must be set with the sizes
 * before CallStart. On the writer, the timer refreshes byteImage and raises statusSend, and
 * WriteView hands the picture over and lowers it. On the reader, ReadView decodes and shows what
 * arrives. Both stay idle while Modules::startViewOnline is off.
 */
#include "online/send_view_enemy_new.h"

#include "core/modules.h"
#include "online/live_view_picture.h"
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
  // A picture not sent yet is simply replaced by this one.
  if (LiveViewPicture::Capture(myRender.get(), rectImage, maxPing, &sendImage, &byteImage)) statusSend = true;
}

bool SendViewEnemyNew::WriteView(std::vector<uint8_t>* out) {
  if (!Modules::startViewOnline || !isWriting || !statusSend) return false;
  statusSend = false;
  *out = byteImage;
  return true;
}

bool SendViewEnemyNew::ReadView(const std::vector<uint8_t>& data) {
  if (!Modules::startViewOnline || isWriting || !myImage) return false;
  if (!LiveViewPicture::Show(data, widthImage, heighImage, TextureName(), &receiveImage, myImage.get())) {
    ++refusedPictures;
    return false;
  }
  byteImage = data;
  ++shownPictures;
  return true;
}

// The view number keeps the textures of two streams apart.
std::string SendViewEnemyNew::TextureName() const { return "Online/LiveView" + std::to_string(viewId); }

void SendViewEnemyNew::OnDestroy() {
  if (!isWriting) {
    // Clears the panel only while it still shows this stream, so another stream's picture stays.
    if (RawImage* image = myImage.get(); image && image->texture == TextureName()) image->texture.clear();
  }
}

}  // namespace zv
