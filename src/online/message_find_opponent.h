#pragma once
// The random-opponent search (the menu's online button): connects, joins a random room or
// makes one and waits in it, swaps avatars once two are in, counts 3, 2, 1, 0 and lets the
// host start the race.
#include <string>
#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Image;
class NetworkMagnager;

class MessageFindOpponent final : public Behaviour {
 public:
  Ref<Image> myAvatar;
  Ref<Image> enemyAvatar;
  Ref<GameObject> iconLoading;
  Ref<GameObject> numLoading;
  bool randomRoom = false;
  int countTime = 3;
  bool isClose = false;
  // Two players who each made a room would wait for ever: a waiting host looks at the room
  // list this often, and the one whose room is newer moves into the older one.
  float retryJoinSeconds = 3.0f;

  void CallStart();
  void CheckRooms();
  void RunCountTime();
  void UpdateAvatarEnemy();
  void ButtonCloseBox();
  // The service's answers to the search's requests.
  void OnJoinRandomFailed();
  void OnJoinRoomFailed();
  // The search is moving from its own room into an older one; the room manager's tear-down
  // then leaves the dialog open.
  bool Moving() const { return !moveTo_.empty(); }
  void OnLeftForMove();
  // True once for the room this search asked the service to create (and forgets it): a
  // room made by the lobby is not the search's to leave.
  bool TakeRoomAsked() { return std::exchange(roomAsked_, false); }

  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  NetworkMagnager* Manager() const;
  void ShowCount();
  void LookForOlderRoom();

  std::string moveTo_;
  bool roomAsked_ = false;
  float waitedAlone_ = 0.0f;
};

}  // namespace zv
