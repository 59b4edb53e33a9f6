// One of the room service's network threads: an ENet host of its own on the service's shared
// UDP port (SO_REUSEPORT: the kernel hands each client's datagrams to one socket, always the
// same), the connections that came in on it, and a mailbox for what other threads send to
// them. The rules (RoomService) are shared by all threads behind one lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "rooms/room_service.h"
#include "rooms/spin_lock.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetPacket ENetPacket;
typedef struct _ENetAddress ENetAddress;
typedef struct _ENetEvent ENetEvent;

namespace zv::rooms {

// What every service thread reaches: the rules, the lock that guards them, and the count of
// connections across all threads.
struct SharedRooms {
  SpinLock mutex;
  RoomService* service = nullptr;
  std::atomic<size_t> connections{0};
  size_t maxConnections = 0;
};

class ServiceThread {
 public:
  // Thread `index` of `count` hands out the peer ids that are `index` modulo `count`.
  ServiceThread(size_t index, size_t count, SharedRooms& shared);
  ~ServiceThread();
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;

  // Makes its ENet host, room for `slots` connections, and binds it to the shared port.
  bool Bind(const ENetAddress& address, size_t slots);
  bool Bound() const { return bound_; }
  // Serves until stop; then, once farewellsSent, goes on a moment for the farewells to leave.
  void Run(const std::atomic<bool>& stop, const std::atomic<bool>& farewellsSent);

  static size_t OwnerOf(PeerId peer, size_t count) { return peer % count; }

  // Both are called with the rules' lock held, from any thread. On this thread they act at
  // once (after what other threads posted before); from another they go through the mailbox.
  void Send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes);
  void Close(PeerId peer);
  // Wakes the thread to deliver its mailbox.
  void Wake();
  // Wakes the threads this thread posted to, once it has let go of the rules' lock (a wake
  // is a system call, too slow to make while holding it).
  static void WakeThoseWaiting();

 private:
  struct Posted {
    PeerId peer;
    uint8_t channel;
    ENetPacket* packet;  // null: close the connection
  };

  void Pass(int timeoutMs);
  void Post(const Posted& item);
  void Handle(const ENetEvent& event);
  // More connections than the service takes: the newcomer hears why and is let go.
  void TurnAway(ENetPeer* peer);
  void DeliverMailbox();
  void Deliver(const Posted& item);
  bool OnThisThread() const;

  size_t index_;
  size_t count_;
  SharedRooms& shared_;
  ENetHost* host_ = nullptr;
  int wakeFd_ = -1;
  bool bound_ = false;
  std::unordered_map<PeerId, ENetPeer*> peers_;
  PeerId nextLocal_ = 1;
  std::mutex mailboxMutex_;
  std::vector<Posted> mailbox_;
  std::vector<Posted> delivering_;
};

}  // namespace zv::rooms
