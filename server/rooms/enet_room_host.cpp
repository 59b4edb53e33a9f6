#include "rooms/enet_room_host.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "rooms/protocol/wire_buffer.h"

namespace zv::rooms {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ENet needs one global set-up per process; both the server and the ping use it.
struct EnetLibrary {
  EnetLibrary() { ok = enet_initialize() == 0; }
  ~EnetLibrary() {
    if (ok) enet_deinitialize();
  }
  bool ok = false;
};

bool EnetReady() {
  static EnetLibrary library;
  return library.ok;
}

}  // namespace

EnetRoomHost::EnetRoomHost(HostSettings settings, RoomService::LogFn log)
    : settings_(std::move(settings)),
      log_(std::move(log)),
      service_(settings_.limits, settings_.gameVersion, *this, log_) {
  shared_.service = &service_;
  shared_.maxConnections = settings_.maxPeers;
}

EnetRoomHost::~EnetRoomHost() = default;

bool EnetRoomHost::Start() {
  if (!EnetReady()) {
    error_ = "ENet could not be initialised";
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, settings_.host.c_str()) != 0 &&
      enet_address_set_host(&address, settings_.host.c_str()) != 0) {
    error_ = "unknown address " + settings_.host;
    return false;
  }
  address.port = settings_.port;
  // The threads share the port, so each binds with SO_REUSEPORT; a plain bind first makes
  // sure nobody else holds it (another service would otherwise quietly share its traffic).
  const ENetSocket probe = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  const bool free = probe != ENET_SOCKET_NULL && enet_socket_bind(probe, &address) == 0;
  if (probe != ENET_SOCKET_NULL) enet_socket_destroy(probe);
  const size_t count = std::max<size_t>(1, settings_.threads);
  // The kernel spreads clients over the sockets by their address, nearly but not exactly
  // evenly: each host has room for a quarter more than its share, and the service's own
  // count turns away (with a reason) whoever comes over the limit.
  const size_t slots =
      std::min<size_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID, settings_.maxPeers / count * 5 / 4 + 16);
  for (size_t i = 0; free && i < count; ++i) {
    threads_.push_back(std::make_unique<ServiceThread>(i, count, shared_));
    if (!threads_.back()->Bind(address, slots)) break;
  }
  if (!free || threads_.size() < count || !threads_.back()->Bound()) {
    threads_.clear();
    error_ = "cannot listen on " + settings_.host + ":" + std::to_string(settings_.port) + " (is the port in use?)";
    return false;
  }
  return true;
}

void EnetRoomHost::Run(const std::atomic<bool>& stop) {
  std::atomic<bool> farewellsSent{false};
  std::vector<std::thread> running;
  for (auto& t : threads_) running.emplace_back([&, thread = t.get()] { thread->Run(stop, farewellsSent); });
  while (!stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard lock(shared_.mutex);
    service_.FarewellAll();
  }
  farewellsSent = true;
  for (auto& t : threads_) t->Wake();
  for (std::thread& t : running) t.join();
}

void EnetRoomHost::Send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes) {
  OwnerOf(peer).Send(peer, channel, bytes);
}

void EnetRoomHost::Close(PeerId peer) { OwnerOf(peer).Close(peer); }

int PingRoomService(const std::string& host, uint16_t port) {
  if (!EnetReady()) return 1;
  ENetHost* client = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!client) return 1;
  ENetAddress address{};
  int result = 1;
  if (enet_address_set_host(&address, host.c_str()) == 0) {
    address.port = port;
    ENetPeer* peer = enet_host_connect(client, &address, kChannelCount, 0);
    const double until = SteadySeconds() + 1.0;
    ENetEvent event;
    while (peer && result != 0 && SteadySeconds() < until) {
      if (enet_host_service(client, &event, 50) <= 0) continue;
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        WireWriter w;
        w.U8(static_cast<uint8_t>(Request::Ping)).U32(0x5A56);
        enet_peer_send(peer, kChannelReliable,
                       enet_packet_create(w.Data().data(), w.Data().size(), ENET_PACKET_FLAG_RELIABLE));
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        WireReader r({event.packet->data, event.packet->dataLength});
        if (r.U8() == static_cast<uint8_t>(Event::Pong) && r.U32() == 0x5A56 && r.Complete()) result = 0;
        enet_packet_destroy(event.packet);
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        break;
      }
    }
    if (peer) enet_peer_disconnect_now(peer, 0);  // tells the service at once, not by a timeout
  }
  enet_host_destroy(client);
  return result;
}

}  // namespace zv::rooms
