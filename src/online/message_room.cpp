/*
 * Shows who sits in the current room and passes the dialog's button presses on to the room
 * manager. Messages arrive by name in ReceiveMessage; the texts come from the client's room state
 * and from Modules::listNamePlayer, whose first entry is the host. The manager is looked up anew
 * for each use, so the dialog also copes with there being none. A second small class forwards a
 * press on a room row.
 */
#include "online/message_room.h"

#include "core/modules.h"
#include "online/network_magnager.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace zv {

NetworkMagnager* MessageRoom::Manager() const {
  GameObject* go = Modules::networkManager.get();
  return go ? go->GetComponent<NetworkMagnager>() : nullptr;
}

bool MessageRoom::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "CallStart") CallStart();
  else if (method == "UpdateStatus") UpdateStatus();
  else return false;
  return true;
}

void MessageRoom::VisitRefs(RefVisitor& v) {
  v(textTitleMessage);
  v(nameCompetitor);
  v(butKick);
  v(butStart);
}

std::string MessageRoom::RoomName() const {
  NetworkMagnager* m = Manager();
  const net::RoomState* room = m ? m->Client().Room() : nullptr;
  // Without a manager or a room, the title falls back on the name kept in Modules.
  return room ? room->name : Modules::nameRoomOnline;
}

void MessageRoom::SetButtons(bool usable) {
  for (Button* b : {butKick.get(), butStart.get()}) {
    if (!b) continue;
    b->interactable = usable;
    // Greyed out: the whole button fades.
    for (Graphic* g : b->gameObject()->GetComponentsInChildren<Graphic>(true)) g->color.a = usable ? 1.0f : 0.35f;
  }
}

void MessageRoom::ResetDefault() {
  if (Text* t = textTitleMessage.get()) t->text = RoomName() + " (1/2)";
  if (Text* t = nameCompetitor.get()) t->text = "COMPETITOR";
  SetButtons(false);
}

void MessageRoom::UpdateStatus() {
  const std::vector<std::string>& names = Modules::listNamePlayer;
  if (names.size() <= 1) {
    ResetDefault();
    return;
  }
  NetworkMagnager* m = Manager();
  const bool host = m && m->Client().IsMaster();
  if (Text* t = textTitleMessage.get()) t->text = RoomName() + " (2/2)";
  // The host's name comes first, so with {"Ann", "Bob"} the host sees Bob and the guest sees Ann.
  if (Text* t = nameCompetitor.get()) t->text = host ? names[1] : names[0];
  SetButtons(host);
}

void MessageRoom::ButtonKick() {
  if (NetworkMagnager* m = Manager()) m->KickPlayer();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageRoom::ButtonStart() {
  if (NetworkMagnager* m = Manager()) m->StartGame();
}

void MessageRoom::ButtonClose() {
  if (NetworkMagnager* m = Manager()) m->CancelRoom();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The dialog closes at once, without waiting for the room to be left.
  gameObject()->SetActive(false);
}

void ButtonRoom::ClickButton() {
  if (GameObject* box = networkManagerBox.get()) box->SendMessage("ButtonJoinSelect", nameRoom);
}

}  // namespace zv
