#pragma once
// The live view over room messages instead of the view ticks: every 0.1 s the writer captures
// the race camera's picture as the view streamer does and sends it to every peer of the room
// as the message "SendImage"; a received one is decoded into the receive picture and shown on
// the opponent's panel. The room manager uses it for a race when the game is started with
// --live-view-messages; it always shows what arrives this way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/image/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class RawImage;
class RenderTexture;

class SendViewEnemy final : public Behaviour {
 public:
  static constexpr const char* kMethod = "SendImage";
  // The game was started with --live-view-messages: races send their pictures this way.
  static inline bool offered = false;

  std::shared_ptr<RenderTexture> myRender;
  Ref<RawImage> myImage;
  int widthImage = 60;
  int heighImage = 80;
  int maxPing = 500;
  Picture sendImage{60, 80};
  Picture receiveImage{60, 80};
  std::vector<uint8_t> byteImage;
  glm::ivec4 rectImage{0, 0, 60, 80};
  // Puts one picture on the wire (to every peer, this one included); set by the room manager.
  std::function<void(const std::vector<uint8_t>&)> send;
  int sentPictures = 0;
  int shownPictures = 0;

  // Starts sending: the first capture 0.1 s from now, then every 0.1 s.
  void CallStart();
  void Stop() { CancelInvoke("UpdateSendImage"); }
  void UpdateSendImage();
  // A picture the opponent sent: decoded and shown; false when refused.
  bool SendImage(const std::vector<uint8_t>& imageCode);

  void VisitRefs(RefVisitor& v) override { v(myImage); }
};

}  // namespace zv
