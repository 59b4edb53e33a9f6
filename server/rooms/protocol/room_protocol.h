// The room service's wire vocabulary: message types, reason codes and the limits both sides
// keep. PROTOCOL.md beside the server describes the same bytes for clients in other languages.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zv::rooms {

inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr uint16_t kDefaultPort = 8601;

// ENet channels: requests, events and calls are reliable and ordered on channel 0; views are
// unreliable, sequenced, on channel 1 so a lost picture never holds up a call.
inline constexpr uint8_t kChannelReliable = 0;
inline constexpr uint8_t kChannelViews = 1;
inline constexpr uint8_t kChannelCount = 2;

// Client to server.
enum class Request : uint8_t {
  Hello = 1,
  CreateRoom = 2,
  JoinRoom = 3,
  JoinRandom = 4,
  LeaveRoom = 5,
  ListRooms = 6,
  Call = 7,
  View = 8,
  SetOpen = 9,
  Kick = 10,
  CloseRoom = 11,
  Ping = 12,
  Spawn = 13,
};

// Server to client.
enum class Event : uint8_t {
  Welcome = 0x81,
  Farewell = 0x82,
  RoomJoined = 0x83,
  Refused = 0x84,
  PlayerJoined = 0x85,
  PlayerLeft = 0x86,
  MasterChanged = 0x87,
  RoomLeft = 0x88,
  RoomList = 0x89,
  Call = 0x8A,
  View = 0x8B,
  Pong = 0x8C,
  Spawned = 0x8D,
  OpenChanged = 0x8E,
};

// Why the server closes a connection (sent in Farewell just before it does).
enum class FarewellCode : uint8_t {
  WrongVersion = 1,
  BadName = 2,
  MessageTooLarge = 3,
  Flood = 4,
  Malformed = 5,
  TooManyRooms = 6,
  ServerFull = 7,
  ShuttingDown = 8,
};

// Why a request was refused (the connection stays open).
enum class RefusalCode : uint8_t {
  NameTaken = 1,
  NoSuchRoom = 2,
  RoomFull = 3,
  RoomClosed = 4,
  NoOpenRoom = 5,
  NotInRoom = 6,
  AlreadyInRoom = 7,
  NotMaster = 8,
  NoSuchPlayer = 9,
  NotWelcomed = 10,
};

// Why a member left its room (RoomLeft).
enum class LeaveCode : uint8_t {
  Asked = 0,
  Kicked = 1,
  RoomClosed = 2,
};

enum class CallTarget : uint8_t { Others = 0, All = 1, Master = 2 };
enum class ArgKind : uint8_t { Text = 1, Bytes = 2 };

struct Limits {
  size_t maxNameBytes = 24;
  size_t maxRoomNameBytes = 32;
  size_t maxMethodBytes = 32;
  size_t maxMessageBytes = 64 * 1024;  // a live picture is about 2 KB, an avatar under 30 KB
  size_t maxCallArgs = 8;
  uint8_t maxPlayersPerRoom = 2;
  size_t roomListLength = 10;
  double messagesPerSecond = 60.0;  // ten pictures, ticks and calls leave room to spare
  double messageBurst = 120.0;
  size_t roomsPerAddress = 4;
};

}  // namespace zv::rooms
