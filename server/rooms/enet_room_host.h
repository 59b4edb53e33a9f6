// The room service on the network: a few service threads on one UDP port, each with an ENet
// host of its own, that feed connections and packets to the shared RoomService and carry out
// what it sends. A relayed view costs a few system calls; spread over threads they no longer
// queue behind one another.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rooms/room_service.h"
#include "rooms/service_thread.h"

namespace zv::rooms {

struct HostSettings {
  std::string host = "127.0.0.1";
  uint16_t port = kDefaultPort;
  size_t maxPeers = 4000;  // in all threads; ENet's own ceiling is 4095 a host
  size_t threads = 4;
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

  // Called by RoomService with the rules' lock held; the peer's own thread carries them out.
  void Send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes) override;
  void Close(PeerId peer) override;

 private:
  ServiceThread& OwnerOf(PeerId peer) { return *threads_[ServiceThread::OwnerOf(peer, threads_.size())]; }

  HostSettings settings_;
  RoomService::LogFn log_;
  RoomService service_;
  SharedRooms shared_;
  std::vector<std::unique_ptr<ServiceThread>> threads_;
  std::string error_;
};

// Exit code 0 when a room service answers a ping at host:port within about a second.
int PingRoomService(const std::string& host, uint16_t port);

}  // namespace zv::rooms
