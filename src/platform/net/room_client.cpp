/*
 * Speaks the room service's message protocol over a single ENet connection. Connect opens the
 * socket; after that Poll drives everything, turning ENet events into state changes, passing
 * received packets to Handle and telling the listener what happened. Requests are a type byte
 * followed by their fields, checked against the current state and queued through SendBytes. state_
 * climbs from Offline through Connecting and Greeting to Connected, and room_ tells lobby from
 * room. Asking to join or leave changes neither: room_ follows the service's answer.
 */
#include "platform/net/room_client.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "rooms/protocol/wire_buffer.h"

namespace zv::net {

using rooms::Event;
using rooms::WireReader;
using rooms::WireWriter;

namespace {

// Monotonic, so a change of the system clock neither stalls the network tick nor sets off a burst.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The static runs ENet's setup once per process; a failure is remembered too, and every later
// Connect then returns false.
bool EnetReady() {
  static const bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ok;
}

WireWriter Message(Request r) {
  WireWriter w;
  w.U8(static_cast<uint8_t>(r));
  return w;
}

}  // namespace

// The peer lives in memory owned by the host, so it is reset before the host is destroyed. A reset
// sends the far side nothing.
struct RoomClient::Enet {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  ~Enet() {
    if (peer) enet_peer_reset(peer);
    if (host) enet_host_destroy(host);
  }
};

RoomClient::RoomClient(Settings settings) : settings_(std::move(settings)) {}

// Defined here because unique_ptr needs the complete Enet type to delete it.
RoomClient::~RoomClient() = default;

// The new socket stays in a local until every step has worked, so an early return frees it and
// leaves the state and the last farewell as they were.
bool RoomClient::Connect(const std::string& gameVersion, const std::string& playerName) {
  if (state_ != State::Offline || !EnetReady()) return false;
  auto enet = std::make_unique<Enet>();
  enet->host = enet_host_create(nullptr, 1, rooms::kChannelCount, 0, 0);
  if (!enet->host) return false;
  ENetAddress address{};
  if (enet_address_set_host(&address, settings_.host.c_str()) != 0) return false;
  address.port = settings_.port;
  enet->peer = enet_host_connect(enet->host, &address, rooms::kChannelCount, 0);
  if (!enet->peer) return false;
  enet_ = std::move(enet);  // a previous, finished connection's socket goes
  gameVersion_ = gameVersion;
  playerName_ = playerName;
  farewell_.clear();
  state_ = State::Connecting;
  return true;
}

// On an established connection this only starts the goodbye: state_ stays as it is until Poll sees
// ENet's disconnect event, so keep polling. The room goes at once, without OnRoomLeft.
void RoomClient::Disconnect() {
  if (state_ == State::Offline || !enet_ || !enet_->peer) return;
  room_.reset();
  enet_peer_disconnect(enet_->peer, 0);
}

int RoomClient::PingMs() const {
  if (!IsConnected() || !enet_->peer) return 0;
  return static_cast<int>(enet_->peer->roundTripTime);
}

void RoomClient::Poll() {
  if (state_ == State::Offline || !enet_) return;
  ENetEvent event;
  int got = enet_host_service(enet_->host, &event, 0);
  while (got > 0 && enet_) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        state_ = State::Greeting;
        WireWriter w = Message(Request::Hello);
        w.U16(rooms::kProtocolVersion).Text(gameVersion_).Text(playerName_);
        SendBytes(w.Data(), rooms::kChannelReliable);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE:
        Handle(event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        // ENet has already reset this peer, so ~Enet must not touch it again. Dropped comes last
        // because OnDisconnected may call Connect, which replaces enet_; returning avoids going on
        // with the old event loop.
        enet_->peer = nullptr;
        Dropped(farewell_.empty() ? (state_ == State::Connecting ? "the room service does not answer"
                                                                 : "the connection was lost")
                                  : farewell_);
        return;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    got = enet_host_check_events(enet_->host, &event);
  }
  const double now = SteadySeconds();
  if (InRoom() && now >= nextTick_) {
    // Stepping from the due time rather than from now keeps the average rate, with at most one
    // tick per Poll. The clamp limits catching up after a stall: at 20 ticks a second, due at
    // 10.00 and polled at 13.00, the next is due at max(10.05, 12.50) = 12.50, leaving half a
    // second to make up instead of three.
    nextTick_ = std::max(nextTick_ + 1.0 / settings_.ticksPerSecond, now - 0.5);
    if (listener_) listener_->OnNetworkTick();
  }
  // Sends what the handlers and the tick queued now, instead of at the next Poll.
  if (enet_) enet_host_flush(enet_->host);
}

// State is cleared before the callback, so the listener sees the client offline and may reconnect
// from inside it.
void RoomClient::Dropped(const std::string& reason) {
  state_ = State::Offline;
  room_.reset();
  roomList_.clear();
  if (listener_) listener_->OnDisconnected(reason);
}

// True means queued, not delivered. Views may be lost; the fragment flag keeps a view larger than
// one datagram unreliable, where ENet would otherwise send its pieces reliably.
bool RoomClient::SendBytes(const std::vector<uint8_t>& bytes, uint8_t channel) {
  if (!enet_ || !enet_->peer || enet_->peer->state != ENET_PEER_STATE_CONNECTED) return false;
  const uint32_t flags =
      channel == rooms::kChannelViews ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (!packet) return false;
  if (enet_peer_send(enet_->peer, channel, packet) != 0) {
    // ENet takes ownership of the packet only when the send succeeds.
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

bool RoomClient::SendRoomRequest(const std::vector<uint8_t>& bytes) {
  return InRoom() && SendBytes(bytes, rooms::kChannelReliable);
}

bool RoomClient::JoinRandom() { return InLobby() && SendBytes(Message(Request::JoinRandom).Data(), 0); }

bool RoomClient::CreateRoom(const std::string& name, uint8_t maxPlayers) {
  return InLobby() && SendBytes(Message(Request::CreateRoom).Text(name).U8(maxPlayers).Data(), 0);
}

bool RoomClient::JoinRoom(const std::string& name) {
  return InLobby() && SendBytes(Message(Request::JoinRoom).Text(name).Data(), 0);
}

// room_ stays set until RoomLeft arrives, so calls and views still go out and come in meanwhile.
bool RoomClient::LeaveRoom() { return SendRoomRequest(Message(Request::LeaveRoom).Data()); }

bool RoomClient::RequestRoomList() { return IsConnected() && SendBytes(Message(Request::ListRooms).Data(), 0); }

bool RoomClient::Call(CallTarget target, const std::string& method, const std::vector<CallArg>& args) {
  WireWriter w = Message(Request::Call);
  w.U8(static_cast<uint8_t>(target)).Text(method);
  rooms::WriteCallArgs(w, args);
  return SendRoomRequest(w.Data());
}

bool RoomClient::SendView(uint16_t viewId, const std::vector<uint8_t>& data) {
  return InRoom() && SendBytes(Message(Request::View).U16(viewId).Bytes(data).Data(), rooms::kChannelViews);
}

bool RoomClient::SetOpen(bool open) { return SendRoomRequest(Message(Request::SetOpen).U8(open ? 1 : 0).Data()); }

bool RoomClient::Kick(uint8_t actor) { return SendRoomRequest(Message(Request::Kick).U8(actor).Data()); }

bool RoomClient::CloseRoom() { return SendRoomRequest(Message(Request::CloseRoom).Data()); }

bool RoomClient::Spawn(const std::string& templateName, uint16_t viewId) {
  return SendRoomRequest(Message(Request::Spawn).Text(templateName).U16(viewId).Data());
}

// Needs no Welcome, only an open ENet connection, so it also works while greeting. Handle ignores
// the Pong; PingMs uses ENet's own measurement.
bool RoomClient::Ping(uint32_t token) {
  return state_ != State::Offline && SendBytes(Message(Request::Ping).U32(token).Data(), 0);
}

void RoomClient::Handle(const uint8_t* data, size_t size) {
  WireReader r({data, size});
  const auto type = static_cast<Event>(r.U8());
  switch (type) {
    case Event::Welcome:
      state_ = State::Connected;
      if (listener_) listener_->OnConnected();
      return;
    case Event::Farewell: {
      r.U8();
      // Only stored: the disconnect event that follows passes it on as the reason.
      farewell_ = r.Text();
      return;
    }
    case Event::RoomJoined:
      return HandleRoomJoined(r);
    case Event::Refused: {
      const auto request = static_cast<Request>(r.U8());
      const auto code = static_cast<RefusalCode>(r.U8());
      const std::string reason = r.Text();
      if (r.Ok() && listener_) listener_->OnRefused(request, code, reason);
      return;
    }
    case Event::PlayerJoined: {
      // Braces guarantee left-to-right evaluation, so the actor is read before the name; ordinary
      // call arguments would not.
      RoomPlayer p{r.U8(), r.Text()};
      if (!r.Ok() || !room_) return;
      room_->players.push_back(p);
      if (listener_) listener_->OnPlayerJoined(p);
      return;
    }
    case Event::PlayerLeft: {
      const uint8_t actor = r.U8();
      if (!r.Ok() || !room_) return;
      std::erase_if(room_->players, [&](const RoomPlayer& p) { return p.actor == actor; });
      if (listener_) listener_->OnPlayerLeft(actor);
      return;
    }
    case Event::MasterChanged: {
      const uint8_t actor = r.U8();
      if (!r.Ok() || !room_) return;
      room_->masterActor = actor;
      if (listener_) listener_->OnMasterChanged(actor);
      return;
    }
    case Event::OpenChanged: {
      const uint8_t open = r.U8();
      if (r.Ok() && room_) room_->open = open != 0;
      return;
    }
    case Event::RoomLeft: {
      const auto code = static_cast<LeaveCode>(r.U8());
      const std::string reason = r.Text();
      if (!room_) return;
      // Emptied before the callback, so the listener is already in the lobby and may join another
      // room from there.
      room_.reset();
      if (listener_) listener_->OnRoomLeft(code, reason);
      return;
    }
    case Event::RoomList: {
      const uint8_t count = r.U8();
      std::vector<RoomListing> list;
      for (uint8_t i = 0; i < count && r.Ok(); ++i) {
        RoomListing l;
        l.name = r.Text();
        l.players = r.U8();
        l.maxPlayers = r.U8();
        list.push_back(std::move(l));
      }
      // The list is built aside, so an incomplete message leaves the previous one in place.
      if (!r.Complete()) return;
      roomList_ = std::move(list);
      if (listener_) listener_->OnRoomList();
      return;
    }
    case Event::Call: {
      const uint8_t sender = r.U8();
      const std::string method = r.Text();
      std::vector<CallArg> args;
      // A call that arrives once the room is gone is dropped.
      if (rooms::ReadCallArgs(r, 255, args) && r.Complete() && room_ && listener_) {
        listener_->OnCall(sender, method, args);
      }
      return;
    }
    case Event::View: {
      const uint8_t sender = r.U8();
      const uint16_t viewId = r.U16();
      const std::vector<uint8_t> bytes = r.Bytes();
      if (r.Complete() && room_ && listener_) listener_->OnView(sender, viewId, bytes);
      return;
    }
    case Event::Spawned: {
      const uint8_t sender = r.U8();
      const std::string templateName = r.Text();
      const uint16_t viewId = r.U16();
      if (r.Complete() && room_ && listener_) listener_->OnSpawned(sender, templateName, viewId);
      return;
    }
    case Event::Pong:
      return;
  }
}

void RoomClient::HandleRoomJoined(WireReader& r) {
  const bool created = r.U8() != 0;
  RoomState room;
  room.name = r.Text();
  room.myActor = r.U8();
  room.masterActor = r.U8();
  room.maxPlayers = r.U8();
  room.open = r.U8() != 0;
  const uint8_t count = r.U8();
  for (uint8_t i = 0; i < count && r.Ok(); ++i) room.players.push_back({r.U8(), r.Text()});
  if (!r.Complete()) return;
  room_ = std::move(room);
  // Starts the tick afresh, so the first one can come in this same Poll, with no backlog from an
  // earlier room.
  nextTick_ = SteadySeconds();
  if (!listener_) return;
  if (created) listener_->OnRoomCreated();
  // The listener may have left again inside OnRoomCreated.
  if (room_) listener_->OnRoomJoined();
}

}  // namespace zv::net
