#pragma once
// One live-picture stream of the race. The writer copy captures the race camera's small
// render target every 0.1 s as a JPEG and hands the newest one to the room's view tick; the
// reader copy decodes what arrives into its own texture, shown on the opponent's panel.
#include <cstdint>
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

class SendViewEnemyNew final : public Behaviour {
 public:
  std::shared_ptr<RenderTexture> myRender;
  Ref<RawImage> myImage;
  int widthImage = 60;
  int heighImage = 80;
  bool isWriting = true;
  int maxPing = 500;
  Picture sendImage;
  Picture receiveImage;
  std::vector<uint8_t> byteImage;
  bool statusSend = false;
  glm::ivec4 rectImage{0};
  // Set by the room manager: the stream's view number and the peer whose camera it shows.
  uint16_t viewId = 0;
  uint8_t ownerActor = 0;
  // Pictures refused or undecodable, for the log and the tests.
  int refusedPictures = 0;
  int shownPictures = 0;

  void CallStart();
  void UpdateSendImage();
  // The writer's part of a network tick: the newest picture, once.
  bool WriteView(std::vector<uint8_t>* out);
  // The reader's part: decodes one received picture into the opponent's panel. A picture
  // bigger than the stream's size is refused before it is decoded.
  bool ReadView(const std::vector<uint8_t>& data);
  // The receive texture's name in the texture library (what myImage shows).
  std::string TextureName() const;

  void VisitRefs(RefVisitor& v) override { v(myImage); }
  void OnDestroy() override;
};

}  // namespace zv
