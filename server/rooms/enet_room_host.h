// The room service on the network: one ENet host on a UDP port, serviced on one thread, that
// feeds connections and packets to RoomService and carries out what it sends.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "rooms/room_service.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace zv::rooms {

struct HostSettings {
  std::string host = "127.0.0.1";
  uint16_t port = kDefaultPort;
  size_t maxPeers = 4000;  // ENet's own ceiling is 4095
  std::string gameVersion = "v1.0";
  Limits limits;
};

class EnetRoomHost final : public Outbox {
 public:
  EnetRoomHost(HostSettings settings, RoomService::LogFn log);
  ~EnetRoomHost() override;
  EnetRoomHost(const EnetRoomHost&) = delete;
  EnetRoomHost& operator=(const EnetRoomHost&) = delete;

  // Binds the port; false (with the reason in Error()) when it cannot.
  bool Start();
  const std::string& Error() const { return error_; }
  // Serves until stop becomes true, then says farewell to every peer.
  void Run(const std::atomic<bool>& stop);

  void Send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes) override;
  void Close(PeerId peer) override;

 private:
  void Service(uint32_t timeoutMs);

  HostSettings settings_;
  RoomService::LogFn log_;
  RoomService service_;
  ENetHost* host_ = nullptr;
  std::unordered_map<PeerId, ENetPeer*> peers_;
  PeerId nextId_ = 1;
  std::string error_;
};

// Exit code 0 when a room service answers a ping at host:port within about a second.
int PingRoomService(const std::string& host, uint16_t port);

}  // namespace zv::rooms
