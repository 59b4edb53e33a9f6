#pragma once
// The room dialog of the lobby: the room's name and seats, the competitor, and for the host
// the kick and start buttons once a guest is in.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/pointer_handlers.h"

namespace zv {

class Button;
class NetworkMagnager;
class Text;

class MessageRoom final : public Behaviour {
 public:
  Ref<Text> textTitleMessage;
  Ref<Text> nameCompetitor;
  Ref<Button> butKick;
  Ref<Button> butStart;

  void CallStart() { ResetDefault(); }
  void ResetDefault();
  void UpdateStatus();
  void ButtonKick();
  void ButtonStart();
  void ButtonClose();

  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

 private:
  NetworkMagnager* Manager() const;
  std::string RoomName() const;
  void SetButtons(bool usable);
};

// A row of the lobby's room list: a press asks the lobby to join the row's room.
class ButtonRoom final : public Behaviour, public IPointerClickHandler {
 public:
  std::string nameRoom;
  Ref<GameObject> networkManagerBox;

  void ClickButton();
  void OnPointerClick(const PointerEventData&) override { ClickButton(); }
  void VisitRefs(RefVisitor& v) override { v(networkManagerBox); }
};

}  // namespace zv
