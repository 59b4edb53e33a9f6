#pragma once
// The race lobby: the player's race name and a room name, named rooms created or joined, a
// random join, and the list of open rooms refreshed every 3 s (frozen while in a room). A
// refused request shows the service's real reason in the player's language. The second tab is
// the race ranking: the best score and the race tallies go up, then the multiplayer list comes
// down as a board, each time the tab opens.
#include <string>

#include <glm/vec4.hpp>

#include "online/ranking_board.h"
#include "platform/net/room_client.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class InputField;
class NetworkMagnager;
class Text;

class MessageNetwork final : public Behaviour {
 public:
  static constexpr float kRoomListSeconds = 3.0f;
  static constexpr size_t kRoomsListed = 10;

  Ref<GameObject> contentFullA;
  Ref<GameObject> loadingTextA;
  Ref<InputField> inputNamePlay;
  Ref<InputField> inputNameRoom;
  Ref<GameObject> contentListRoom;
  Ref<GameObject> quickMessageBox;
  Ref<Text> textContentMessage;
  glm::vec4 originColorPlay{1.0f};
  glm::vec4 originColorRoom{1.0f};
  Ref<GameObject> panelNetwork;
  Ref<GameObject> panelRanking;
  Ref<GameObject> contentFullB;
  Ref<GameObject> loadingTextB;
  Ref<GameObject> tabNetworkOn, tabRankingOn;  // the lit look of the open tab
  Ref<GameObject> roomBox;  // the room dialog, opened once a room is created or joined
  // The ranking tab's board, built inside contentFullB; its loading indicator is loadingTextB.
  RankingBoard multiPlayer;
  Ref<Text> textRankingState;  // said instead of a board: nobody ranked yet, or no answer
  bool statusPost = false;
  float requestTime = 0.1f;
  float maxTime = 10.0f;

  void CallStart();
  void UpdateRooms();
  bool CheckAndSavePlay();
  bool CheckAndSaveRoom();
  void ButtonCreateRoom();
  void ButtonJoinRandom();
  void ButtonJoinSelect(const std::string& nameRoom);
  void ShowQuickMessage(const std::string& messageInput, float timeHide);
  void HideQuickMessage();
  void ReturnColorPlay();
  void ReturnColorRoom();
  void ButtonNetwork();
  void ButtonRanking();
  void ButtonCloseBox();
  // Uploads, then asks for the race ranking once the upload is over.
  void StartLoadRanking();
  void PostDataMultiplayer();

  // The notice for a refused room request, in the player's language.
  static std::string NoticeFor(net::RefusalCode code);

  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;
  void OnDisable() override;

  // Requests and downloads of the ranking in flight (tests).
  size_t pendingRanking() const { return multiPlayer.pending(); }
  bool uploadEnded() const { return uploadEnded_; }

 private:
  NetworkMagnager* Manager() const;
  // Trims the typed name and refuses an empty one or one holding the list joiner.
  bool CheckName(InputField* input, bool playerName, std::string* out);
  void RestoreColors(InputField* input, const glm::vec4& placeholder);
  void Refused(net::RefusalCode code);
  void RoomChanged();
  // Rows for the rooms the service listed last (the list holder's "Item" is the template).
  void RebuildRoomList();
  void Offline();
  void AskPlayerName();
  void ShowRanking();
  void RankingAnswered(RankingBoard::Outcome outcome);
  // Ends the ranking's upload, list and downloads (closing the dialog takes no late answer).
  void StopRanking();

  bool uploadEnded_ = false;
};

}  // namespace zv
