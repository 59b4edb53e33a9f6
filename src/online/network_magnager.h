#pragma once
// The race's room manager: one in the main scene (Modules::networkManager). It keeps the
// connection to the room service, answers the room's messages, runs the three-message start
// handshake that sets up the two live-picture streams, and tears the race down when the room
// is left. Every message it obeys must come from the right peer: the service stamps each one
// with its sender's number, and only the master's kicks, lists, syncs and starts count.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/picture.h"
#include "platform/net/room_client.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Camera;
class MessageFindOpponent;
class RawImage;
class SendViewEnemy;

class NetworkMagnager final : public Behaviour, private net::RoomListener {
 public:
  static constexpr const char* kGameVersion = "v1.0";
  static constexpr const char* kSplit = ";";
  // View numbers of the two streams: the host's and the guest's.
  static constexpr uint16_t kViewServer = 2;
  static constexpr uint16_t kViewClient = 3;
  // Received avatars larger than this are refused before decoding (the buffer is 128 x 128).
  static constexpr int kAvatarMaxSide = 256;

  Ref<GameObject> messageFindBox;
  Ref<GameObject> tranSyncServer;  // template "PreSyncServer"
  Ref<GameObject> tranSyncClient;  // template "PreSyncClient"
  Ref<RawImage> imageShowLive;
  Ref<Camera> cameraRender;
  Ref<GameObject> syncWrite;
  Ref<GameObject> syncRead;
  Ref<SendViewEnemy> messageView;  // the live view over room messages (see SendViewEnemy)
  Picture receiveImage{128, 128};

  // Told of what the search and the lobby show: a refused request, a change of the room.
  std::function<void(net::Request, net::RefusalCode, const std::string&)> onRefused;
  std::function<void()> onRoomChanged;
  std::function<void()> onRoomList;  // a fresh list of the lobby's rooms has arrived

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override;

  net::RoomClient& Client() { return *client_; }
  // Connects with the game version unless a connection exists or is being made.
  void ConnectService();

  void SyncAvatar();
  void StartGame();
  void KickPlayer();
  void CancelRoom();
  void DisconectNetwork();
  void ResetRoom();

  // ";"-joined lists of the room messages: joined with the separator between the pieces...
  static std::string ImportDataArray(const std::vector<std::string>& listInput, const std::string& charSplit);
  // ...and split at any of the separator characters, empty pieces kept.
  static std::vector<std::string> ExportDataArray(const std::string& dataInput, const std::string& charSplit);
  // A player name as the room messages may carry it: without the list separator or control
  // characters, trimmed, at most the service's name length.
  static std::string CleanName(const std::string& name);

 private:
  // The room's messages, as the service delivers them.
  void OnConnected() override;
  void OnDisconnected(const std::string& reason) override;
  void OnRoomCreated() override;
  void OnRoomJoined() override;
  void OnRoomLeft(net::LeaveCode code, const std::string& reason) override;
  void OnRefused(net::Request request, net::RefusalCode code, const std::string& reason) override;
  void OnPlayerJoined(const net::RoomPlayer& player) override;
  void OnPlayerLeft(uint8_t actor) override;
  void OnRoomList() override;
  void OnCall(uint8_t sender, const std::string& method, const std::vector<net::CallArg>& args) override;
  void OnView(uint8_t sender, uint16_t viewId, const std::vector<uint8_t>& data) override;
  void OnSpawned(uint8_t sender, const std::string& templateName, uint16_t viewId) override;
  void OnNetworkTick() override;

  void AskJoinRoom(const std::string& name);
  void SendJoinRoom(const std::string& list);
  void SendKickPlayer(const std::string& name);
  void SendSyncAvatar(const std::vector<uint8_t>& bytes);
  void SendNullAvatar();
  void SendSyncServer();
  void SendSyncClient();
  void SendStartGame();

  bool FromMaster(uint8_t sender) const;
  bool FromGuest(uint8_t sender) const;
  GameObject* CreateStreamer(GameObject* templ, uint16_t viewId, uint8_t ownerActor, bool writing);
  void SetUpReader(const std::string& cloneName);
  void StartMessageView();
  // An opponent's picture is on the panel: its waiting dots go.
  void PictureShown();
  MessageFindOpponent* FindDialog() const;
  void RefreshFindDialog();
  void Send(net::CallTarget target, const std::string& method, std::vector<net::CallArg> args = {});

  std::unique_ptr<net::RoomClient> client_;
};

}  // namespace zv
