#include "rooms/enet_room_host.h"

#include <enet/enet.h>

#include <chrono>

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
      service_(settings_.limits, settings_.gameVersion, *this, log_) {}

EnetRoomHost::~EnetRoomHost() {
  if (host_) enet_host_destroy(host_);
}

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
  host_ = enet_host_create(&address, settings_.maxPeers, kChannelCount, 0, 0);
  if (!host_) {
    error_ = "cannot listen on " + settings_.host + ":" + std::to_string(settings_.port) +
             " (is the port in use?)";
    return false;
  }
  // ENet reassembles a message before we see it; beyond this it drops the fragments itself.
  // Anything between our own limit and this reaches us whole, so its sender hears why it is
  // being disconnected.
  host_->maximumPacketSize = 4 * 1024 * 1024;
  return true;
}

void EnetRoomHost::Run(const std::atomic<bool>& stop) {
  while (!stop.load()) Service(20);
  service_.FarewellAll();
  enet_host_flush(host_);
  // Give the farewells a moment to leave before the socket closes.
  const double until = SteadySeconds() + 0.3;
  while (SteadySeconds() < until && !peers_.empty()) Service(10);
}

void EnetRoomHost::Service(uint32_t timeoutMs) {
  ENetEvent event;
  int got = enet_host_service(host_, &event, timeoutMs);
  while (got > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        const PeerId id = nextId_++;
        event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
        peers_[id] = event.peer;
        service_.OnConnect(id, event.peer->address.host, SteadySeconds());
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        const auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(event.peer->data));
        service_.OnPacket(id, event.channelID, {event.packet->data, event.packet->dataLength},
                          SteadySeconds());
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        const auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(event.peer->data));
        peers_.erase(id);
        service_.OnDisconnect(id);
        event.peer->data = nullptr;
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    got = enet_host_check_events(host_, &event);
  }
  enet_host_flush(host_);
}

void EnetRoomHost::Send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  const uint32_t flags = channel == kChannelViews ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (packet && enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetRoomHost::Close(PeerId peer) {
  auto it = peers_.find(peer);
  if (it != peers_.end()) enet_peer_disconnect_later(it->second, 0);
}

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
