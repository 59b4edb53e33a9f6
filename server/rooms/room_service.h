// The room service's rules, apart from the network: who is welcomed, which rooms exist, who
// is in them and who hears what. The ENet host feeds it connections and packets and carries
// out what it sends.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "rooms/protocol/room_protocol.h"
#include "rooms/protocol/wire_buffer.h"
#include "rooms/token_bucket.h"

namespace zv::rooms {

using PeerId = uint32_t;

class Outbox {
 public:
  virtual ~Outbox() = default;
  // Channel kChannelReliable is reliable and ordered, kChannelViews unreliable and sequenced.
  virtual void Send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes) = 0;
  // Closes the connection once what was sent to it has gone out.
  virtual void Close(PeerId peer) = 0;
};

class RoomService {
 public:
  using LogFn = std::function<void(const std::string&)>;

  RoomService(Limits limits, std::string gameVersion, Outbox& outbox, LogFn log);

  void OnConnect(PeerId peer, uint32_t address, double now);
  void OnPacket(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes, double now);
  void OnDisconnect(PeerId peer);
  // Says goodbye to everybody (the server is stopping).
  void FarewellAll();

  size_t PeerCount() const { return peers_.size(); }
  size_t RoomCount() const { return rooms_.size(); }

 private:
  struct Peer {
    uint32_t address = 0;
    TokenBucket bucket;
    bool welcomed = false;
    bool closing = false;  // said farewell; nothing more is read from it
    std::string name;
    std::string room;  // empty: in the lobby
    uint8_t actor = 0;
  };
  struct Member {
    PeerId peer;
    uint8_t actor;
  };
  struct Room {
    std::string name;
    uint32_t creatorAddress = 0;
    uint8_t maxPlayers = 2;
    bool open = true;
    uint8_t nextActor = 1;
    uint8_t masterActor = 1;
    std::vector<Member> members;
  };
  using RoomIt = std::list<Room>::iterator;

  void Dispatch(PeerId id, Peer& peer, Request type, WireReader& r);
  void HandleHello(PeerId id, Peer& peer, WireReader& r);
  void HandleCreate(PeerId id, Peer& peer, WireReader& r);
  void HandleJoin(PeerId id, Peer& peer, WireReader& r);
  void HandleJoinRandom(PeerId id, Peer& peer);
  void HandleCall(PeerId id, Peer& peer, WireReader& r);
  void HandleView(PeerId id, Peer& peer, WireReader& r);
  void HandleSetOpen(PeerId id, Peer& peer, WireReader& r);
  void HandleKick(PeerId id, Peer& peer, WireReader& r);
  void HandleCloseRoom(PeerId id, Peer& peer);
  void SendRoomList(PeerId id);

  void Enter(PeerId id, Peer& peer, Room& room, bool created);
  void RemoveFromRoom(PeerId id, Peer& peer, LeaveCode code, const std::string& reason);
  void Farewell(PeerId id, Peer& peer, FarewellCode code, const std::string& reason);
  void Refuse(PeerId id, Request type, RefusalCode code, const std::string& reason);
  // The caller's room when it is in one and is its master; refuses otherwise.
  Room* MasterRoom(PeerId id, Peer& peer, Request type);
  Room* RoomOf(const Peer& peer);
  std::string MakeRoomName();
  bool ValidName(const std::string& s, size_t maxBytes) const;

  void Send(PeerId id, const WireWriter& w, uint8_t channel = kChannelReliable);
  void SendToMembers(const Room& room, const WireWriter& w, std::optional<PeerId> except,
                     uint8_t channel = kChannelReliable);

  Limits limits_;
  std::string gameVersion_;
  Outbox& outbox_;
  LogFn log_;
  std::unordered_map<PeerId, Peer> peers_;
  std::list<Room> rooms_;  // in creation order: the order of the list and of random joins
  std::unordered_map<std::string, RoomIt> roomsByName_;
  std::unordered_map<uint32_t, size_t> roomsByAddress_;
  uint64_t madeNames_ = 0;
};

}  // namespace zv::rooms
