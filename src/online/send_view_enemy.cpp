/*
 * Captures the race picture on a repeating timer and hands it to the send callback, and shows
 * pictures that come in. CallStart sizes the buffers, so the width and height must be set before
 * it.
 */
#include "online/send_view_enemy.h"

#include "online/live_view_picture.h"
#include "platform/ui/raw_image.h"

namespace zv {

void SendViewEnemy::CallStart() {
  rectImage = {0, 0, widthImage, heighImage};
  sendImage = Picture(widthImage, heighImage);
  receiveImage = Picture(widthImage, heighImage);
  // Cancelled first, so that a second CallStart doesn't leave two timers sending.
  CancelInvoke("UpdateSendImage");
  InvokeRepeating("UpdateSendImage", 0.1f, 0.1f, [this] { UpdateSendImage(); });
}

void SendViewEnemy::UpdateSendImage() {
  if (!send || !LiveViewPicture::Capture(myRender.get(), rectImage, maxPing, &sendImage, &byteImage)) return;
  send(byteImage);
  ++sentPictures;
}

bool SendViewEnemy::SendImage(const std::vector<uint8_t>& imageCode) {
  if (!LiveViewPicture::Show(imageCode, widthImage, heighImage, "Online/LiveViewMessage", &receiveImage, myImage.get()))
    return false;
  ++shownPictures;
  return true;
}

}  // namespace zv
