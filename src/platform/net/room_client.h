// The game's side of the room service (zelvoran-rooms): connects with a game version and a
// player name, asks for rooms, sends named-method calls and views, and reports what the
// service says. Everything happens on the thread that calls Poll(), once per frame.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rooms/protocol/call_args.h"
#include "rooms/protocol/room_protocol.h"

namespace zv::net {

using rooms::CallArg;
using rooms::CallTarget;
using rooms::FarewellCode;
using rooms::LeaveCode;
using rooms::RefusalCode;
using rooms::Request;

struct RoomPlayer {
  uint8_t actor = 0;  // the service's number for this player in this room
  std::string name;
};

struct RoomState {
  std::string name;
  uint8_t myActor = 0;
  uint8_t masterActor = 0;
  uint8_t maxPlayers = 2;
  bool open = true;
  std::vector<RoomPlayer> players;  // in the order they entered
};

struct RoomListing {
  std::string name;
  int players = 0;
  int maxPlayers = 0;
};

// What the service reports, delivered from inside Poll().
class RoomListener {
 public:
  virtual ~RoomListener() = default;
  virtual void OnConnected() {}
  // The connection is gone: reason is the service's farewell, or a local description.
  virtual void OnDisconnected(const std::string& /*reason*/) {}
  virtual void OnRoomCreated() {}
  virtual void OnRoomJoined() {}  // also after OnRoomCreated, as the creator enters too
  virtual void OnRoomLeft(LeaveCode /*code*/, const std::string& /*reason*/) {}
  virtual void OnRefused(Request /*request*/, RefusalCode /*code*/, const std::string& /*reason*/) {}
  virtual void OnPlayerJoined(const RoomPlayer& /*player*/) {}
  virtual void OnPlayerLeft(uint8_t /*actor*/) {}
  virtual void OnMasterChanged(uint8_t /*actor*/) {}
  virtual void OnRoomList() {}
  // sender is the service's stamp: the actor number of the peer that made the call.
  virtual void OnCall(uint8_t /*sender*/, const std::string& /*method*/, const std::vector<CallArg>& /*args*/) {}
  virtual void OnView(uint8_t /*sender*/, uint16_t /*viewId*/, const std::vector<uint8_t>& /*data*/) {}
  virtual void OnSpawned(uint8_t /*sender*/, const std::string& /*templateName*/, uint16_t /*viewId*/) {}
  // The service's serialisation tick while in a room: the moment views are written.
  virtual void OnNetworkTick() {}
};

class RoomClient {
 public:
  struct Settings {
    std::string host = "127.0.0.1";
    uint16_t port = rooms::kDefaultPort;
    double ticksPerSecond = 20.0;
  };

  explicit RoomClient(Settings settings);
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  void SetListener(RoomListener* listener) { listener_ = listener; }
  const Settings& GetSettings() const { return settings_; }

  // Starts connecting; OnConnected or OnDisconnected follows from Poll(). False when a
  // connection exists or is being made, or no socket could be opened.
  bool Connect(const std::string& gameVersion, const std::string& playerName);
  void Disconnect();
  // Sends what is queued, receives and reports; runs the network tick. Call once per frame.
  void Poll();

  bool IsConnecting() const { return state_ == State::Connecting || state_ == State::Greeting; }
  bool IsConnected() const { return state_ == State::Connected; }
  bool InLobby() const { return IsConnected() && !room_; }
  bool InRoom() const { return IsConnected() && room_.has_value(); }
  bool IsMaster() const { return InRoom() && room_->myActor == room_->masterActor; }
  int PingMs() const;
  const RoomState* Room() const { return room_ ? &*room_ : nullptr; }
  const std::vector<RoomListing>& RoomList() const { return roomList_; }
  const std::string& LastFarewell() const { return farewell_; }

  // Requests. False when the request cannot be sent now (not connected; a room request while
  // in a room; a room-only request outside one); the service's own refusal comes as OnRefused.
  bool JoinRandom();
  bool CreateRoom(const std::string& name, uint8_t maxPlayers);  // empty name: the service names it
  bool JoinRoom(const std::string& name);
  bool LeaveRoom();
  bool RequestRoomList();
  bool Call(CallTarget target, const std::string& method, const std::vector<CallArg>& args);
  bool SendView(uint16_t viewId, const std::vector<uint8_t>& data);
  bool SetOpen(bool open);
  bool Kick(uint8_t actor);
  bool CloseRoom();
  bool Spawn(const std::string& templateName, uint16_t viewId);
  bool Ping(uint32_t token);

 private:
  enum class State { Offline, Connecting, Greeting, Connected };
  struct Enet;

  bool SendBytes(const std::vector<uint8_t>& bytes, uint8_t channel);
  bool SendRoomRequest(const std::vector<uint8_t>& bytes);
  void Handle(const uint8_t* data, size_t size);
  void HandleRoomJoined(rooms::WireReader& r);
  void Dropped(const std::string& reason);

  Settings settings_;
  RoomListener* listener_ = nullptr;
  std::unique_ptr<Enet> enet_;
  State state_ = State::Offline;
  std::string gameVersion_;
  std::string playerName_;
  std::optional<RoomState> room_;
  std::vector<RoomListing> roomList_;
  std::string farewell_;
  double nextTick_ = 0.0;
};

}  // namespace zv::net
