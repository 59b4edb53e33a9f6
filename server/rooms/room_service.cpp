/*
 * Turns connections and packets into room state and replies. OnPacket screens a message for size,
 * rate, channel and a prior Hello, Dispatch picks the handler, and the handler decodes the fields,
 * checks the rules and answers through the outbox. A message that breaks the protocol or certain
 * limits ends the connection through Farewell, while a request that cannot be met at the moment
 * gets Refuse and the peer stays. Enter and RemoveFromRoom do the joining and leaving for all
 * these paths. Nothing here takes a lock, so calls from different threads must not overlap.
 */
#include "rooms/room_service.h"

#include <algorithm>
#include <cstdio>

#include "rooms/protocol/call_args.h"

namespace zv::rooms {

namespace {

// The size is only a first reservation: a longer message still grows. Callers that relay data of
// unknown length pass their own figure.
WireWriter Message(Event e, size_t bytes = 64) {
  WireWriter w;
  w.Reserve(bytes).U8(static_cast<uint8_t>(e));
  return w;
}

}  // namespace

RoomService::RoomService(Limits limits, std::string gameVersion, Outbox& outbox, LogFn log)
    : limits_(limits), gameVersion_(std::move(gameVersion)), outbox_(outbox), log_(std::move(log)) {}

// The peer starts unwelcomed and in no room. An entry already held under this id is replaced
// whole.
void RoomService::OnConnect(PeerId peer, uint32_t address, double now) {
  peers_.insert_or_assign(
      peer, Peer{address, TokenBucket(limits_.messagesPerSecond, limits_.messageBurst, now)});
}

void RoomService::OnDisconnect(PeerId id) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  // The room is left before the entry is erased, since RemoveFromRoom works on the Peer and
  // members must be found in peers_. After a farewell the room is already empty and this step is
  // skipped.
  if (!it->second.room.empty()) RemoveFromRoom(id, it->second, LeaveCode::Asked, "");
  peers_.erase(it);
}

void RoomService::FarewellAll() {
  // Farewell marks peers as closing but erases none, so the loop's iterators stay valid. The
  // entries go later, in OnDisconnect.
  for (auto& [id, peer] : peers_) {
    if (!peer.closing) Farewell(id, peer, FarewellCode::ShuttingDown, "the room service is stopping");
  }
}

void RoomService::OnPacket(PeerId id, uint8_t channel, std::span<const uint8_t> bytes, double now) {
  auto it = peers_.find(id);
  if (it == peers_.end() || it->second.closing) return;
  Peer& peer = it->second;
  // Size is checked before the bucket and before any decoding, so an oversized message costs no
  // more than this comparison and its farewell.
  if (bytes.size() > limits_.maxMessageBytes) {
    Farewell(id, peer, FarewellCode::MessageTooLarge,
             "message of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                 std::to_string(limits_.maxMessageBytes));
    return;
  }
  if (!peer.bucket.Take(now)) {
    Farewell(id, peer, FarewellCode::Flood, "more messages per second than the service allows");
    return;
  }
  WireReader r(bytes);
  const auto type = static_cast<Request>(r.U8());
  // Both sides must agree: a View on channel 0 is malformed, and so is a Call on channel 1. An
  // empty message ends here too, because reading its type fails.
  if (!r.Ok() || (channel == kChannelViews) != (type == Request::View)) {
    Farewell(id, peer, FarewellCode::Malformed, "message on the wrong channel");
    return;
  }
  // Ping is let through so that a client can measure the connection before it says Hello.
  if (!peer.welcomed && type != Request::Hello && type != Request::Ping) {
    Farewell(id, peer, FarewellCode::Malformed, "Hello must come first");
    return;
  }
  Dispatch(id, peer, type, r);
}

// The cases all return, so only a type byte outside the enum reaches the farewell below the
// switch. A new request needs its own returning case, or its senders are disconnected as unknown.
void RoomService::Dispatch(PeerId id, Peer& peer, Request type, WireReader& r) {
  // Handlers read their fields first; a message that does not decode whole is malformed.
  auto complete = [&] {
    if (r.Complete()) return true;
    Farewell(id, peer, FarewellCode::Malformed, "message does not decode");
    return false;
  };
  switch (type) {
    case Request::Hello: return HandleHello(id, peer, r);
    case Request::CreateRoom: return HandleCreate(id, peer, r);
    case Request::JoinRoom: return HandleJoin(id, peer, r);
    case Request::JoinRandom:
      if (complete()) HandleJoinRandom(id, peer);
      return;
    case Request::LeaveRoom:
      if (!complete()) return;
      if (peer.room.empty()) return Refuse(id, type, RefusalCode::NotInRoom, "not in a room");
      return RemoveFromRoom(id, peer, LeaveCode::Asked, "");
    case Request::ListRooms:
      if (complete()) SendRoomList(id);
      return;
    case Request::Call: return HandleCall(id, peer, r);
    case Request::View: return HandleView(id, peer, r);
    case Request::SetOpen: return HandleSetOpen(id, peer, r);
    case Request::Kick: return HandleKick(id, peer, r);
    case Request::CloseRoom:
      if (complete()) HandleCloseRoom(id, peer);
      return;
    case Request::Ping: {
      const uint32_t token = r.U32();
      if (complete()) Send(id, Message(Event::Pong).U32(token));
      return;
    }
    case Request::Spawn: {
      const std::string templateName = r.Text();
      const uint16_t viewId = r.U16();
      if (!complete()) return;
      if (!ValidName(templateName, limits_.maxMethodBytes)) {
        return Farewell(id, peer, FarewellCode::Malformed, "template name too long or empty");
      }
      Room* room = RoomOf(peer);
      if (!room) return Refuse(id, type, RefusalCode::NotInRoom, "not in a room");
      // The sender gets Spawned as well, with its own actor number in it, so all members learn of
      // the object through the same event.
      SendToMembers(*room, Message(Event::Spawned).U8(peer.actor).Text(templateName).U16(viewId),
                    std::nullopt);
      return;
    }
  }
  Farewell(id, peer, FarewellCode::Malformed, "unknown message type");
}

void RoomService::HandleHello(PeerId id, Peer& peer, WireReader& r) {
  const uint16_t protocol = r.U16();
  const std::string version = r.Text();
  const std::string name = r.Text();
  if (!r.Complete()) return Farewell(id, peer, FarewellCode::Malformed, "Hello does not decode");
  // A second Hello is turned down before its contents are looked at, so a welcomed peer cannot
  // change its name while others know it by the first one.
  if (peer.welcomed) return Farewell(id, peer, FarewellCode::Malformed, "Hello sent twice");
  if (protocol != kProtocolVersion) {
    return Farewell(id, peer, FarewellCode::WrongVersion,
                    "protocol " + std::to_string(protocol) + " is not spoken here (this service speaks " +
                        std::to_string(kProtocolVersion) + ")");
  }
  // The versions must match byte for byte; there is no notion of a compatible range.
  if (version != gameVersion_) {
    return Farewell(id, peer, FarewellCode::WrongVersion,
                    "game version \"" + version + "\" cannot race here; this service hosts \"" +
                        gameVersion_ + "\"");
  }
  if (!ValidName(name, limits_.maxNameBytes)) {
    return Farewell(id, peer, FarewellCode::BadName,
                    "player name must be 1 to " + std::to_string(limits_.maxNameBytes) +
                        " bytes without control characters");
  }
  peer.welcomed = true;
  peer.name = name;
  Send(id, Message(Event::Welcome).U16(kProtocolVersion).U8(limits_.maxPlayersPerRoom));
}

void RoomService::HandleCreate(PeerId id, Peer& peer, WireReader& r) {
  std::string name = r.Text();
  const uint8_t wanted = r.U8();
  if (!r.Complete()) return Farewell(id, peer, FarewellCode::Malformed, "CreateRoom does not decode");
  // An empty name is valid here and asks for a made one, so ValidName, which rejects empty names,
  // is skipped for it.
  if (!name.empty() && !ValidName(name, limits_.maxRoomNameBytes)) {
    return Farewell(id, peer, FarewellCode::BadName,
                    "room name must be at most " + std::to_string(limits_.maxRoomNameBytes) +
                        " bytes without control characters");
  }
  if (!peer.room.empty()) return Refuse(id, Request::CreateRoom, RefusalCode::AlreadyInRoom, "already in a room");
  // Rooms count against the address that created them until they are empty, even if the creator
  // has left and others play on.
  if (roomsByAddress_[peer.address] >= limits_.roomsPerAddress) {
    return Farewell(id, peer, FarewellCode::TooManyRooms,
                    "this address already holds " + std::to_string(limits_.roomsPerAddress) + " rooms");
  }
  if (name.empty()) name = MakeRoomName();
  if (roomsByName_.contains(name)) {
    return Refuse(id, Request::CreateRoom, RefusalCode::NameTaken, "a room of that name exists");
  }
  Room room;
  room.name = name;
  room.creatorAddress = peer.address;
  // Zero asks for the service's maximum, and other values are held between 1 and it. With a
  // maximum of 2, wanted 0 gives 2, 1 gives 1 and 5 gives 2. The maximum itself must be at least
  // 1, as std::clamp needs ordered bounds.
  room.maxPlayers = static_cast<uint8_t>(
      std::clamp<int>(wanted == 0 ? limits_.maxPlayersPerRoom : wanted, 1, limits_.maxPlayersPerRoom));
  rooms_.push_back(std::move(room));
  // The index keeps list iterators, which stay valid while other rooms are added or erased; a
  // vector would not allow this.
  roomsByName_[name] = std::prev(rooms_.end());
  ++roomsByAddress_[peer.address];
  Enter(id, peer, rooms_.back(), true);
}

void RoomService::HandleJoin(PeerId id, Peer& peer, WireReader& r) {
  const std::string name = r.Text();
  if (!r.Complete()) return Farewell(id, peer, FarewellCode::Malformed, "JoinRoom does not decode");
  if (!peer.room.empty()) return Refuse(id, Request::JoinRoom, RefusalCode::AlreadyInRoom, "already in a room");
  auto it = roomsByName_.find(name);
  if (it == roomsByName_.end()) return Refuse(id, Request::JoinRoom, RefusalCode::NoSuchRoom, "no room of that name");
  Room& room = *it->second;
  if (!room.open) return Refuse(id, Request::JoinRoom, RefusalCode::RoomClosed, "the room is closed");
  if (room.members.size() >= room.maxPlayers) return Refuse(id, Request::JoinRoom, RefusalCode::RoomFull, "the room is full");
  Enter(id, peer, room, false);
}

// Despite the request's name the choice is not random: the oldest room that is open and has a free
// place wins, so waiting rooms fill in the order they were created.
void RoomService::HandleJoinRandom(PeerId id, Peer& peer) {
  if (!peer.room.empty()) return Refuse(id, Request::JoinRandom, RefusalCode::AlreadyInRoom, "already in a room");
  for (Room& room : rooms_) {
    if (room.open && room.members.size() < room.maxPlayers) return Enter(id, peer, room, false);
  }
  Refuse(id, Request::JoinRandom, RefusalCode::NoOpenRoom, "no open room");
}

void RoomService::HandleCall(PeerId id, Peer& peer, WireReader& r) {
  const auto target = static_cast<CallTarget>(r.U8());
  const std::string method = r.Text();
  // Taken before ReadCallArgs moves the reader on. The arguments are decoded only to check them;
  // what goes out is these same bytes, so nothing is encoded again.
  const std::span<const uint8_t> rawArgs = r.Rest();
  std::vector<CallArg> args;
  if (!ReadCallArgs(r, limits_.maxCallArgs, args) || !r.Complete() || target > CallTarget::Master ||
      !ValidName(method, limits_.maxMethodBytes)) {
    return Farewell(id, peer, FarewellCode::Malformed, "Call does not decode");
  }
  Room* room = RoomOf(peer);
  if (!room) return Refuse(id, Request::Call, RefusalCode::NotInRoom, "not in a room");
  // The sender's number comes from the service, never from the sender.
  WireWriter w = Message(Event::Call, 8 + method.size() + rawArgs.size());
  w.U8(peer.actor).Text(method).Raw(rawArgs);
  // All includes the sender, and Master reaches the sender too when it is the master itself. In a
  // room of one, Others sends nothing.
  for (const Member& m : room->members) {
    const bool wanted = target == CallTarget::All || (target == CallTarget::Others && m.peer != id) ||
                        (target == CallTarget::Master && m.actor == room->masterActor);
    if (wanted) Send(m.peer, w);
  }
}

void RoomService::HandleView(PeerId id, Peer& peer, WireReader& r) {
  const uint16_t viewId = r.U16();
  const std::span<const uint8_t> data = r.BytesView();
  if (!r.Complete()) return Farewell(id, peer, FarewellCode::Malformed, "View does not decode");
  Room* room = RoomOf(peer);
  if (!room) return;  // views are unreliable: one arriving after a leave is simply dropped
  // The 8 extra bytes are exact: type 1, actor 1, view id 2 and data length 4. The sender is left
  // out, as it already has its own picture.
  SendToMembers(*room, Message(Event::View, 8 + data.size()).U8(peer.actor).U16(viewId).Bytes(data), id,
                kChannelViews);
}

void RoomService::HandleSetOpen(PeerId id, Peer& peer, WireReader& r) {
  const uint8_t open = r.U8();
  if (!r.Complete()) return Farewell(id, peer, FarewellCode::Malformed, "SetOpen does not decode");
  Room* room = MasterRoom(id, peer, Request::SetOpen);
  if (!room) return;
  room->open = open != 0;
  // The sender is told as well, which serves as its confirmation, and the event goes out even if
  // the state did not change.
  SendToMembers(*room, Message(Event::OpenChanged).U8(room->open ? 1 : 0), std::nullopt);
}

void RoomService::HandleKick(PeerId id, Peer& peer, WireReader& r) {
  const uint8_t actor = r.U8();
  if (!r.Complete()) return Farewell(id, peer, FarewellCode::Malformed, "Kick does not decode");
  Room* room = MasterRoom(id, peer, Request::Kick);
  if (!room) return;
  // A master naming its own number finds no match and is refused; leaving is done with LeaveRoom.
  auto m = std::find_if(room->members.begin(), room->members.end(),
                        [&](const Member& x) { return x.actor == actor && x.peer != id; });
  if (m == room->members.end()) return Refuse(id, Request::Kick, RefusalCode::NoSuchPlayer, "no such player");
  const PeerId kicked = m->peer;
  // The lookup cannot fail: a peer leaves its room before its entry is erased, so members are
  // present in peers_.
  RemoveFromRoom(kicked, peers_.at(kicked), LeaveCode::Kicked, "the host sent you out of the room");
}

void RoomService::HandleCloseRoom(PeerId id, Peer& peer) {
  Room* room = MasterRoom(id, peer, Request::CloseRoom);
  if (!room) return;
  // Works on a copy, because RemoveFromRoom erases from room->members and destroys the room with
  // its last member. After the loop, room must not be used.
  const std::vector<Member> members = room->members;
  for (const Member& m : members) {
    RemoveFromRoom(m.peer, peers_.at(m.peer), LeaveCode::RoomClosed, "the host closed the room");
  }
}

void RoomService::SendRoomList(PeerId id) {
  WireWriter w = Message(Event::RoomList);
  // Collected first because the count goes on the wire ahead of the rooms. Closed rooms are passed
  // over without using up a place in the list; full ones are shown if open. The count is one byte,
  // so roomListLength must stay within 255.
  std::vector<const Room*> listed;
  for (const Room& room : rooms_) {
    if (listed.size() == limits_.roomListLength) break;
    if (room.open) listed.push_back(&room);
  }
  w.U8(static_cast<uint8_t>(listed.size()));
  for (const Room* room : listed) {
    w.Text(room->name).U8(static_cast<uint8_t>(room->members.size())).U8(room->maxPlayers);
  }
  Send(id, w);
}

// Callers have checked that the peer is in no room and that this one has a place. The first to
// enter a new room gets actor 1 and is its master, the next gets 2; if 2 leaves, the next to join
// gets 3, not the freed number.
void RoomService::Enter(PeerId id, Peer& peer, Room& room, bool created) {
  peer.room = room.name;
  peer.actor = room.nextActor++;
  if (room.members.empty()) room.masterActor = peer.actor;
  // Added before the reply is built, so the member list the newcomer receives includes itself. The
  // others then get only PlayerJoined.
  room.members.push_back({id, peer.actor});
  WireWriter w = Message(Event::RoomJoined);
  w.U8(created ? 1 : 0).Text(room.name).U8(peer.actor).U8(room.masterActor).U8(room.maxPlayers);
  w.U8(room.open ? 1 : 0).U8(static_cast<uint8_t>(room.members.size()));
  for (const Member& m : room.members) w.U8(m.actor).Text(peers_.at(m.peer).name);
  Send(id, w);
  SendToMembers(room, Message(Event::PlayerJoined).U8(peer.actor).Text(peer.name), id);
  if (created) log_("room \"" + room.name + "\" created");
}

// The one way out of a room, whether asked, kicked, closed or disconnected. The leaver is told
// first, then those who stay. The peer's room and actor are reset early, so the lookup and the old
// number must be saved before that.
void RoomService::RemoveFromRoom(PeerId id, Peer& peer, LeaveCode code, const std::string& reason) {
  auto it = roomsByName_.find(peer.room);
  peer.room.clear();
  const uint8_t actor = peer.actor;
  peer.actor = 0;
  // A closing peer has had its Farewell as its last message, so it gets no RoomLeft.
  if (!peer.closing) Send(id, Message(Event::RoomLeft).U8(static_cast<uint8_t>(code)).Text(reason));
  if (it == roomsByName_.end()) return;
  Room& room = *it->second;
  std::erase_if(room.members, [&](const Member& m) { return m.peer == id; });
  log_("player " + std::to_string(actor) + " left room \"" + room.name + "\", " + std::to_string(room.members.size()) +
       " stay");
  // The last member takes the room with it. The address count is lowered while room is still
  // alive, and the list entry is erased before the index entry that holds its iterator.
  if (room.members.empty()) {
    if (--roomsByAddress_[room.creatorAddress] == 0) roomsByAddress_.erase(room.creatorAddress);
    rooms_.erase(it->second);
    roomsByName_.erase(it);
    return;
  }
  SendToMembers(room, Message(Event::PlayerLeft).U8(actor), std::nullopt);
  // Members stay in order of entry, so the longest present takes over. If 1 leaves a room of 1 and
  // 2, player 2 hears PlayerLeft 1, then MasterChanged 2.
  if (room.masterActor == actor) {
    room.masterActor = room.members.front().actor;
    SendToMembers(room, Message(Event::MasterChanged).U8(room.masterActor), std::nullopt);
  }
}

// The order matters: the message is sent before Close, and closing is set before RemoveFromRoom so
// that no RoomLeft follows the farewell. The Peer stays in peers_ until OnDisconnect, and OnPacket
// ignores it meanwhile.
void RoomService::Farewell(PeerId id, Peer& peer, FarewellCode code, const std::string& reason) {
  log_("farewell to peer " + std::to_string(id) + ": " + reason);
  Send(id, Message(Event::Farewell).U8(static_cast<uint8_t>(code)).Text(reason));
  peer.closing = true;
  // The others hear of the leave now, not when the connection has finally gone.
  if (!peer.room.empty()) RemoveFromRoom(id, peer, LeaveCode::Asked, "");
  outbox_.Close(id);
}

void RoomService::Refuse(PeerId id, Request type, RefusalCode code, const std::string& reason) {
  Send(id, Message(Event::Refused).U8(static_cast<uint8_t>(type)).U8(static_cast<uint8_t>(code)).Text(reason));
}

// On null the refusal has already been sent, so callers just return and must not answer again.
RoomService::Room* RoomService::MasterRoom(PeerId id, Peer& peer, Request type) {
  Room* room = RoomOf(peer);
  if (!room) {
    Refuse(id, type, RefusalCode::NotInRoom, "not in a room");
    return nullptr;
  }
  if (room->masterActor != peer.actor) {
    Refuse(id, type, RefusalCode::NotMaster, "only the room's master may do that");
    return nullptr;
  }
  return room;
}

// Peers hold the room's name rather than a pointer, so it is looked up on each use. The result is
// good only until the room's last member leaves.
RoomService::Room* RoomService::RoomOf(const Peer& peer) {
  if (peer.room.empty()) return nullptr;
  auto it = roomsByName_.find(peer.room);
  return it == roomsByName_.end() ? nullptr : &*it->second;
}

std::string RoomService::MakeRoomName() {
  std::string name;
  do {
    char buf[24];
    // The counter is written in hexadecimal, so the tenth name is room-a. The longest, 5
    // characters, 16 digits and the terminator, takes 22 of the 24 bytes. The loop skips names
    // that players have already chosen.
    std::snprintf(buf, sizeof buf, "room-%llx", static_cast<unsigned long long>(++madeNames_));
    name = buf;
  } while (roomsByName_.contains(name));
  return name;
}

bool RoomService::ValidName(const std::string& s, size_t maxBytes) const {
  if (s.empty() || s.size() > maxBytes) return false;
  // The cast keeps UTF-8 bytes from 0x80 up valid: where char is signed they would be negative and
  // count as below 0x20. Lengths are in bytes, so an accented letter may use two.
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

void RoomService::Send(PeerId id, const WireWriter& w, uint8_t channel) {
  // The outbox gets a view of the writer's buffer, often a temporary that is gone after the call,
  // so it must copy what it wants to keep.
  outbox_.Send(id, channel, w.Data());
}

void RoomService::SendToMembers(const Room& room, const WireWriter& w, std::optional<PeerId> except,
                                uint8_t channel) {
  for (const Member& m : room.members) {
    // An empty except differs from any peer id, so with std::nullopt all members are sent the
    // message.
    if (m.peer != except) Send(m.peer, w, channel);
  }
}

}  // namespace zv::rooms
