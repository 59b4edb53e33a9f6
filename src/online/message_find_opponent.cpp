/*
 * Runs the search for a random opponent as a one-second poll of the room client. CallStart resets
 * the state and starts CheckRooms, which joins a random room, waits in a room or, once two players
 * are in, hands over to RunCountTime; that counts down and calls StartGame. Failed joins and
 * finished moves come in through the On... methods. moveTo_ marks a move between rooms, and
 * isClose makes those methods ignore late answers.
 */
#include "online/message_find_opponent.h"

#include "core/modules.h"
#include "online/network_magnager.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {

NetworkMagnager* MessageFindOpponent::Manager() const {
  GameObject* go = Modules::networkManager.get();
  return go ? go->GetComponent<NetworkMagnager>() : nullptr;
}

bool MessageFindOpponent::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "CallStart") CallStart();
  else if (method == "ButtonCloseBox") ButtonCloseBox();
  else return false;
  return true;
}

void MessageFindOpponent::VisitRefs(RefVisitor& v) {
  v(myAvatar);
  v(enemyAvatar);
  v(iconLoading);
  v(numLoading);
}

void MessageFindOpponent::OnDisable() { CancelInvoke(); }

void MessageFindOpponent::CallStart() {
  NetworkMagnager* manager = Manager();
  if (!manager || Modules::startViewOnline) return;  // a race is on: nothing to search
  manager->ConnectService();
  Modules::fbEnemyAvatar = {};
  if (Image* mine = myAvatar.get()) mine->sprite = Modules::fbMyAvatar.empty() ? Modules::iconAvatarNull : Modules::fbMyAvatar;
  UpdateAvatarEnemy();
  if (iconLoading) iconLoading->SetActive(true);
  if (numLoading) numLoading->SetActive(false);
  randomRoom = false;
  isClose = false;
  countTime = 3;
  moveTo_.clear();
  roomAsked_ = false;
  waitedAlone_ = 0.0f;
  CheckRooms();
}

void MessageFindOpponent::CheckRooms() {
  NetworkMagnager* manager = Manager();
  if (!manager) return;
  net::RoomClient& client = manager->Client();
  if (client.InRoom() && client.Room()->players.size() == 2) {
    manager->SyncAvatar();
    if (iconLoading) iconLoading->SetActive(false);
    if (numLoading) numLoading->SetActive(true);
    ShowCount();
    // The poll ends here: CheckRooms is not scheduled again, and RunCountTime carries on alone.
    Invoke("RunCountTime", 1.0f, [this] { RunCountTime(); });
    return;
  }
  if (client.InRoom()) {
    // One poll counts as one second, so with retryJoinSeconds at 3 the third check spent waiting
    // starts the look for an older room, and later checks repeat it until the count is reset.
    waitedAlone_ += 1.0f;
    if (waitedAlone_ >= retryJoinSeconds) LookForOlderRoom();
  } else if (client.InLobby() && !randomRoom) {
    client.JoinRandom();
    // A random join is asked for once per search; its failure arrives in OnJoinRandomFailed, which
    // makes a room instead.
    randomRoom = true;
  }
  Invoke("CheckRooms", 1.0f, [this] { CheckRooms(); });
}

// The list arrives a check later; the room of the two that is listed first is the older.
void MessageFindOpponent::LookForOlderRoom() {
  net::RoomClient& client = Manager()->Client();
  const std::string& mine = client.Room()->name;
  for (const net::RoomListing& room : client.RoomList()) {
    if (room.name == mine) break;  // ours is the oldest waiting: the other one comes here
    if (room.players == 1 && room.maxPlayers == 2) {
      Log("search: moving to the older room " + room.name);
      // Set before leaving, so that Moving() is already true while the room is torn down.
      moveTo_ = room.name;
      client.LeaveRoom();
      return;
    }
  }
  client.RequestRoomList();
}

void MessageFindOpponent::OnLeftForMove() {
  const std::string target = std::move(moveTo_);
  // A moved-from string has no promised value; clearing it makes Moving() false for certain.
  moveTo_.clear();
  waitedAlone_ = 0.0f;
  if (isClose || !Manager()) return;
  Manager()->Client().JoinRoom(target);
}

void MessageFindOpponent::OnJoinRandomFailed() {
  if (isClose || !Manager()) return;
  roomAsked_ = Manager()->Client().CreateRoom("", 2);
}

void MessageFindOpponent::OnJoinRoomFailed() {
  // The older room filled meanwhile: wait in a room of our own again.
  if (isClose || !Manager()) return;
  roomAsked_ = Manager()->Client().CreateRoom("", 2);
}

// From 3 this shows 2, 1 and 0 a second apart and starts the race at 0, about three seconds after
// CheckRooms showed the 3.
void MessageFindOpponent::RunCountTime() {
  --countTime;
  ShowCount();
  if (countTime >= 1) {
    Invoke("RunCountTime", 1.0f, [this] { RunCountTime(); });
    return;
  }
  CancelInvoke();
  if (NetworkMagnager* manager = Manager()) manager->StartGame();
}

void MessageFindOpponent::ShowCount() {
  const std::string value = std::to_string(countTime);
  if (numLoading)
    if (auto* text = numLoading->GetComponent<Text>()) text->text = value;
  Trace::Event("race.countdown", {{"value", value}});
}

void MessageFindOpponent::UpdateAvatarEnemy() {
  if (Image* enemy = enemyAvatar.get())
    enemy->sprite = Modules::fbEnemyAvatar.empty() ? Modules::iconAvatarNull : Modules::fbEnemyAvatar;
}

void MessageFindOpponent::ButtonCloseBox() {
  // Stops the poll and the countdown before the room is cancelled, so that neither goes on behind
  // a closed dialog.
  CancelInvoke();
  if (auto* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger("TriClose");
  if (NetworkMagnager* manager = Manager()) manager->CancelRoom();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  isClose = true;
  moveTo_.clear();
}

}  // namespace zv
