// The room client against the real room service: connection, rooms, calls, views and the
// service's limits.
#include "platform/net/room_client.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "room_server_process.h"
#include "rooms/protocol/wire_buffer.h"

namespace zv::net {
namespace {

using testing::PollUntil;
using testing::RoomServerProcess;

// A copy of one delivered call, kept so that a test can look at it after polling.
struct ReceivedCall {
  uint8_t sender;
  std::string method;
  std::vector<CallArg> args;
};

// One game's connection with everything the service told it.
struct Player : RoomListener {
  RoomClient client;
  bool connected = false, created = false, joined = false;
  // Optional, so a connection that closed with an empty reason is still told apart from one that
  // is open.
  std::optional<std::string> disconnected;
  std::vector<RefusalCode> refusals;
  std::vector<LeaveCode> leaves;
  // Actor numbers in the order they were announced. They are kept as history: someone who leaves
  // is added to leftActors and stays in joinedActors.
  std::vector<uint8_t> joinedActors, leftActors, masters;
  std::vector<ReceivedCall> calls;
  std::vector<std::pair<uint8_t, std::vector<uint8_t>>> views;
  int ticks = 0, lists = 0;

  // The client calls back through this address, so a Player must stay where it was built; players_
  // holds them by unique_ptr for that reason.
  explicit Player(uint16_t port) : client({"127.0.0.1", port, 20.0}) { client.SetListener(this); }
  void OnConnected() override { connected = true; }
  void OnDisconnected(const std::string& reason) override { disconnected = reason; }
  void OnRoomCreated() override { created = true; }
  void OnRoomJoined() override { joined = true; }
  void OnRoomLeft(LeaveCode code, const std::string&) override { leaves.push_back(code); }
  void OnRefused(Request, RefusalCode code, const std::string&) override { refusals.push_back(code); }
  void OnPlayerJoined(const RoomPlayer& p) override { joinedActors.push_back(p.actor); }
  void OnPlayerLeft(uint8_t actor) override { leftActors.push_back(actor); }
  void OnMasterChanged(uint8_t actor) override { masters.push_back(actor); }
  void OnRoomList() override { ++lists; }
  void OnCall(uint8_t sender, const std::string& method, const std::vector<CallArg>& args) override {
    calls.push_back({sender, method, args});
  }
  void OnView(uint8_t sender, uint16_t, const std::vector<uint8_t>& data) override { views.emplace_back(sender, data); }
  void OnNetworkTick() override { ++ticks; }
};

// Gives each test its own service process and any number of players, all driven from one thread.
// Clients make progress only while they are polled, so every wait goes through Until, which polls
// all of them.
class RoomClientTest : public ::testing::Test {
 protected:
  // A test with other options calls this again, which replaces the service started by SetUp. It
  // has to do so before its first Connect, since a Player takes the port when it is created.
  void StartServer(std::vector<std::string> args = {}) {
    server_ = std::make_unique<RoomServerProcess>(std::move(args));
    ASSERT_TRUE(server_->Running());
  }
  void SetUp() override { StartServer(); }

  Player& Connect(const std::string& name, const std::string& version = "v1.0") {
    players_.push_back(std::make_unique<Player>(server_->Port()));
    // The reference stays good when players_ grows: the vector moves the pointers, not the
    // Players.
    Player& p = *players_.back();
    // True here means only that the attempt has begun. The welcome or the farewell arrives later,
    // while polling.
    EXPECT_TRUE(p.client.Connect(version, name));
    return p;
  }
  Player& Online(const std::string& name) {
    Player& p = Connect(name);
    EXPECT_TRUE(Until([&] { return p.connected; }));
    return p;
  }
  void PollAll() {
    // Polls everyone and not just the player waited for, because most waits depend on what one
    // client sends and another receives.
    for (auto& p : players_) p->client.Poll();
  }
  bool Until(const std::function<bool()>& done, double seconds = 3.0) {
    // False when the time runs out first, so callers can wrap it in ASSERT_TRUE.
    return PollUntil([this] { PollAll(); }, done, seconds);
  }
  // Host in a room of its own with a guest in it too.
  std::pair<Player*, Player*> Pair(const std::string& room = "") {
    Player& host = Online("Host");
    Player& guest = Online("Guest");
    host.client.CreateRoom(room, 2);
    EXPECT_TRUE(Until([&] { return host.client.InRoom(); }));
    // The guest finds the host's room because it is the one with a free seat: rooms from earlier
    // Pair calls hold two players out of two.
    guest.client.JoinRandom();
    // Waits for both views of the room. The guest may be in before the host has heard of it, and
    // tests use either side straight away.
    EXPECT_TRUE(Until([&] { return guest.client.InRoom() && host.client.Room()->players.size() == 2; }));
    return {&host, &guest};
  }
  // Lets the service settle so a message that should not arrive has had its chance.
  void Settle() { Until([] { return false; }, 0.3); }

  // Declared before players_, so at the end the clients go first and the service process after
  // them.
  std::unique_ptr<RoomServerProcess> server_;
  std::vector<std::unique_ptr<Player>> players_;
};

TEST_F(RoomClientTest, GreetingAcceptsOnlyTheServedVersionAndSoundNames) {
  struct Case {
    std::string version, name;
    bool welcomed;
    std::string reasonHas;
  };
  const std::vector<Case> cases = {
      {"v1.0", "Mia", true, ""},
      {"v0.9", "Mia", false, "game version \"v0.9\""},
      {"v1.0", "", false, "player name"},
      {"v1.0", std::string(25, 'x'), false, "player name"},
      {"v1.0", "tab\there", false, "player name"},
  };
  for (const Case& c : cases) {
    Player& p = Connect(c.name, c.version);
    // Either outcome ends the wait, so a wrong answer fails at the check below instead of by
    // running out of time.
    ASSERT_TRUE(Until([&] { return p.connected || p.disconnected; })) << c.version << " " << c.name;
    EXPECT_EQ(p.connected, c.welcomed) << c.name;
    if (!c.welcomed) {
      EXPECT_NE(p.disconnected->find(c.reasonHas), std::string::npos) << *p.disconnected;
      EXPECT_FALSE(p.client.IsConnected());
    }
  }
}

TEST_F(RoomClientTest, RandomJoinFailsUntilARoomWaitsThenLandsInIt) {
  Player& a = Online("A");
  Player& b = Online("B");
  // The call succeeds because the request was sent; that no room is open comes back later as a
  // refusal.
  ASSERT_TRUE(a.client.JoinRandom());
  ASSERT_TRUE(Until([&] { return !a.refusals.empty(); }));
  EXPECT_EQ(a.refusals[0], RefusalCode::NoOpenRoom);

  ASSERT_TRUE(a.client.CreateRoom("", 2));
  ASSERT_TRUE(Until([&] { return a.joined; }));
  EXPECT_TRUE(a.created);
  EXPECT_TRUE(a.client.IsMaster());
  EXPECT_FALSE(a.client.Room()->name.empty());  // the service named it

  ASSERT_TRUE(b.client.JoinRandom());
  // Two clients have to hear of the join, and nothing fixes which one does so first.
  ASSERT_TRUE(Until([&] { return b.joined && !a.joinedActors.empty(); }));
  EXPECT_FALSE(b.created);
  EXPECT_FALSE(b.client.IsMaster());
  EXPECT_EQ(b.client.Room()->name, a.client.Room()->name);
  ASSERT_EQ(b.client.Room()->players.size(), 2u);
  // A was there first and is listed first.
  EXPECT_EQ(b.client.Room()->players[0].name, "A");
  // The number announced to A is the same one B is given for itself.
  EXPECT_EQ(a.joinedActors[0], b.client.Room()->myActor);
}

TEST_F(RoomClientTest, NamedRoomsRefuseTakenUnknownFullAndClosed) {
  // Both seats of Alpha are taken from here on, which the RoomFull case needs.
  auto [host, guest] = Pair("Alpha");
  Player& third = Online("Third");
  struct Case {
    std::function<void()> request;
    RefusalCode expected;
  };
  const std::vector<Case> cases = {
      {[&] { third.client.CreateRoom("Alpha", 2); }, RefusalCode::NameTaken},
      {[&] { third.client.JoinRoom("Beta"); }, RefusalCode::NoSuchRoom},
      {[&] { third.client.JoinRoom("Alpha"); }, RefusalCode::RoomFull},
      {[&] { guest->client.SetOpen(false); }, RefusalCode::NotMaster},
  };
  std::vector<RefusalCode> expected;
  for (const Case& c : cases) {
    c.request();
    expected.push_back(c.expected);
    // One request at a time, each waiting for its refusal, so the answers cannot change places.
    // The sum is used because the last request is the guest's.
    ASSERT_TRUE(Until([&] { return third.refusals.size() + guest->refusals.size() == expected.size(); }));
  }
  // The guest's only refusal belongs to the last case, so appending it gives the order of the
  // table.
  third.refusals.insert(third.refusals.end(), guest->refusals.begin(), guest->refusals.end());
  EXPECT_EQ(third.refusals, expected);

  // A closed room takes nobody, even with a seat free.
  host->client.SetOpen(false);
  // Frees a seat, so the refusal that follows is due to the closed room and not to a full one.
  guest->client.LeaveRoom();
  // The host must see both changes before the third player asks, or the answer could still be
  // about the old state.
  ASSERT_TRUE(Until([&] { return !host->client.Room()->open && host->leftActors.size() == 1; }));
  third.client.JoinRoom("Alpha");
  // Answers are delivered while polling, so clearing after the request loses nothing and drops
  // only the three refusals from the table.
  third.refusals.clear();
  ASSERT_TRUE(Until([&] { return !third.refusals.empty(); }));
  EXPECT_EQ(third.refusals[0], RefusalCode::RoomClosed);
  third.client.JoinRandom();
  ASSERT_TRUE(Until([&] { return third.refusals.size() == 2; }));
  EXPECT_EQ(third.refusals[1], RefusalCode::NoOpenRoom);
}

TEST_F(RoomClientTest, RoomListShowsTheFirstTenOpenRoomsInOrder) {
  // All twelve rooms come from the same loopback address, so its share has to be at least 12.
  StartServer({"--rooms-per-address", "20"});
  std::vector<Player*> hosts;
  for (int i = 0; i < 12; ++i) {
    Player& p = Online("P" + std::to_string(i));
    p.client.CreateRoom("Room" + std::to_string(i), 2);
    ASSERT_TRUE(Until([&] { return p.client.InRoom(); }));
    hosts.push_back(&p);
  }
  hosts[1]->client.SetOpen(false);  // a started race is not listed
  Player& viewer = Online("Viewer");
  // Nothing reports the closing of Room1 to the viewer, so the service is given time to apply it
  // before the list is requested.
  Settle();
  viewer.client.RequestRoomList();
  ASSERT_TRUE(Until([&] { return viewer.lists == 1; }));
  const auto& list = viewer.client.RoomList();
  // Twelve rooms less the closed one leave 11, cut to ten: Room0, then Room2 to Room10, with
  // Room11 dropped. The order is that of creation; by name, Room10 would come before Room2.
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0].name, "Room0");
  EXPECT_EQ(list[1].name, "Room2");
  EXPECT_EQ(list[9].name, "Room10");
  EXPECT_EQ(list[0].players, 1);
  EXPECT_EQ(list[0].maxPlayers, 2);
}

TEST_F(RoomClientTest, CallsReachTheirAddresseesStampedWithTheSender) {
  auto [host, guest] = Pair();
  const uint8_t hostActor = host->client.Room()->myActor;
  const uint8_t guestActor = guest->client.Room()->myActor;
  // The bytes include a zero and values above 127, which would not survive being handled as text.
  const std::vector<CallArg> args = {CallArg::OfText("Host;Guest"), CallArg::OfBytes({0xFF, 0xD8, 0, 7})};
  guest->client.Call(CallTarget::Master, "AskJoinRoom", {CallArg::OfText("Guest")});
  host->client.Call(CallTarget::Others, "SendJoinRoom", args);
  host->client.Call(CallTarget::All, "SendStartGame", {});
  // The host gets the guest's AskJoinRoom and its own SendStartGame; the guest gets SendJoinRoom
  // and SendStartGame. Two each.
  ASSERT_TRUE(Until([&] { return host->calls.size() == 2 && guest->calls.size() == 2; }));
  // The guest's call and the host's own come from two connections, which the service may
  // serve on different threads: only each sender's own calls keep their order.
  auto from = [&](uint8_t actor) {
    // Finds the host's call by its sender, since the position in the list is not fixed.
    return std::find_if(host->calls.begin(), host->calls.end(), [&](const ReceivedCall& c) { return c.sender == actor; });
  };
  ASSERT_NE(from(guestActor), host->calls.end());
  EXPECT_EQ(from(guestActor)->method, "AskJoinRoom");
  ASSERT_NE(from(hostActor), host->calls.end());
  EXPECT_EQ(from(hostActor)->method, "SendStartGame");  // All includes the sender
  // Both of the guest's calls were sent by the host, so here the order can be relied on.
  EXPECT_EQ(guest->calls[0].method, "SendJoinRoom");
  EXPECT_EQ(guest->calls[0].sender, hostActor);
  EXPECT_EQ(guest->calls[0].args, args);
  EXPECT_EQ(guest->calls[1].method, "SendStartGame");
}

TEST_F(RoomClientTest, ViewsGoToTheOthersOnTheTick) {
  auto [host, guest] = Pair();
  const std::vector<uint8_t> picture(2500, 0x5A);  // more than one datagram
  host->ticks = 0;
  // Ten ticks within two seconds: the client must tick at least five times a second while it is in
  // a room.
  ASSERT_TRUE(Until([&] { return host->ticks >= 10; }, 2.0));
  host->client.SendView(1, picture);
  ASSERT_TRUE(Until([&] { return !guest->views.empty(); }));
  EXPECT_EQ(guest->views[0].first, host->client.Room()->myActor);
  EXPECT_EQ(guest->views[0].second, picture);
  // The guest already has the view; the extra time is for a copy wrongly sent back to the host.
  Settle();
  EXPECT_TRUE(host->views.empty());
}

TEST_F(RoomClientTest, OnlyTheMasterKicksAndTheMasterPassesOnLeaving) {
  auto [host, guest] = Pair();
  const uint8_t hostActor = host->client.Room()->myActor;
  const uint8_t guestActor = guest->client.Room()->myActor;
  guest->client.Kick(hostActor);
  ASSERT_TRUE(Until([&] { return !guest->refusals.empty(); }));
  EXPECT_EQ(guest->refusals[0], RefusalCode::NotMaster);
  EXPECT_TRUE(host->client.InRoom());

  host->client.Kick(guestActor);
  // The kick is seen by two clients, and the checks below read both.
  ASSERT_TRUE(Until([&] { return !guest->leaves.empty() && !host->leftActors.empty(); }));
  EXPECT_EQ(guest->leaves[0], LeaveCode::Kicked);
  EXPECT_FALSE(guest->client.InRoom());
  // A kick ends the stay in the room but not the connection, which is what lets the guest join
  // again below.
  EXPECT_TRUE(guest->client.IsConnected());

  // Back in, the host leaves: the guest becomes the master of the room.
  guest->client.JoinRoom(host->client.Room()->name);
  ASSERT_TRUE(Until([&] { return guest->client.InRoom(); }));
  host->client.LeaveRoom();
  ASSERT_TRUE(Until([&] { return !guest->masters.empty(); }));
  EXPECT_TRUE(guest->client.IsMaster());
  // Only the master change was waited for, so the host's departure has to be announced no later
  // than that.
  EXPECT_EQ(guest->leftActors.back(), hostActor);
}

TEST_F(RoomClientTest, AConnectionThatDropsLeavesItsRoom) {
  auto [host, guest] = Pair();
  guest->client.Disconnect();
  // The guest's own callback fires for a disconnect it asked for itself; the host hears of it
  // through the service.
  ASSERT_TRUE(Until([&] { return guest->disconnected && !host->leftActors.empty(); }));
  EXPECT_EQ(host->client.Room()->players.size(), 1u);
}

TEST_F(RoomClientTest, APeerOverALimitIsSentAwayWithItsReasonAndTheRoomGoesOn) {
  struct Case {
    std::string what;
    std::function<void(Player&)> misbehave;
    std::string reasonHas;
  };
  // Two ways over a limit: one call with an argument of 1 << 20, or 1,048,576, bytes, and 400 tiny
  // calls sent with no polling in between. Each must end in a farewell whose text names the limit.
  const std::vector<Case> cases = {
      {"1 MB message", [](Player& p) {
         p.client.Call(CallTarget::Others, "SendSyncAvatar", {CallArg::OfBytes(std::vector<uint8_t>(1 << 20))});
       }, "over the limit"},
      {"flood", [](Player& p) {
         for (int i = 0; i < 400; ++i) p.client.Call(CallTarget::Others, "SendNullAvatar", {});
       }, "messages per second"},
  };
  for (const Case& c : cases) {
    // A new pair for each case, because the guest of the last one is gone. Player names may
    // repeat: the earlier Host is still connected.
    auto [host, guest] = Pair();
    c.misbehave(*guest);
    ASSERT_TRUE(Until([&] { return guest->disconnected.has_value(); }, 8.0)) << c.what;
    EXPECT_NE(guest->disconnected->find(c.reasonHas), std::string::npos) << *guest->disconnected;
    // The seat has to be free before the newcomer asks for it, as the room holds two.
    ASSERT_TRUE(Until([&] { return !host->leftActors.empty(); })) << c.what;
    // The room of the others still works: a newcomer joins and hears the host.
    Player& next = Online("Next");
    next.client.JoinRoom(host->client.Room()->name);
    ASSERT_TRUE(Until([&] { return next.client.InRoom(); })) << c.what;
    host->client.Call(CallTarget::Others, "SendNullAvatar", {});
    ASSERT_TRUE(Until([&] { return !next.calls.empty(); })) << c.what;
    host->client.LeaveRoom();
    next.client.LeaveRoom();
    // Waits until both are out. A room left with one player would have a free seat, and the next
    // Pair's guest could land in it instead of with its own host.
    ASSERT_TRUE(Until([&] { return !host->client.InRoom() && !next.client.InRoom(); }));
  }
}

TEST_F(RoomClientTest, ConnectionsOverTheServiceLimitHearWhyAndFreedPlacesAreTakenAgain) {
  StartServer({"--max-peers", "2", "--threads", "2"});
  Player& first = Online("First");
  Online("Second");
  // Connect and not Online, because no welcome is expected: two places are taken and this is the
  // third.
  Player& third = Connect("Third");
  ASSERT_TRUE(Until([&] { return third.disconnected.has_value(); }));
  EXPECT_NE(third.disconnected->find("full"), std::string::npos) << *third.disconnected;
  first.client.Disconnect();
  // This is only the client's own side of the disconnect, so it does not yet show that the place
  // is free.
  ASSERT_TRUE(Until([&] { return first.disconnected.has_value(); }));
  Settle();  // the service hears of the leave
  Player& fourth = Online("Fourth");
  fourth.client.CreateRoom("", 2);
  // Getting a room shows that the newcomer is really being served and not just connected.
  EXPECT_TRUE(Until([&] { return fourth.client.InRoom(); }));
}

TEST_F(RoomClientTest, ASecondServiceCannotShareAPortInUse) {
  // Started by hand and not through a RoomServerProcess object, since the exit status is what
  // matters. The test therefore has to reap the process itself.
  const pid_t second = RoomServerProcess::Spawn(
      {ZELVORAN_ROOMS_BINARY, "--quiet", "--host", "127.0.0.1", "--port", std::to_string(server_->Port())}, true);
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the process runs and its id once it has ended. There is no
  // client to poll, so the first function is empty.
  const bool exited = PollUntil([] {}, [&] { return waitpid(second, &status, WNOHANG) == second; });
  if (!exited) {
    // A service that is still running is stopped and reaped before the assertion below leaves the
    // test, so it does not stay behind.
    kill(second, SIGTERM);
    waitpid(second, &status, 0);
  }
  ASSERT_TRUE(exited) << "the second service took a port already served";
  // It has to end by itself with an error code; being killed by a signal would not count as
  // turning the port down.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

// Pairs of players spread over the service's threads by their addresses: whichever threads
// host and guest land on, each hears only its own partner, and in the order it spoke.
TEST_F(RoomClientTest, RoomsRelayAcrossServiceThreadsInOrder) {
  // Eight rooms from one address, exactly the share allowed here.
  StartServer({"--threads", "4", "--rooms-per-address", "8"});
  std::vector<std::pair<Player*, Player*>> pairs;
  // Each room is full before the next is made, so the guest's random join leads to its own host.
  for (int i = 0; i < 8; ++i) pairs.push_back(Pair("race-" + std::to_string(i)));
  for (auto [host, guest] : pairs) {
    for (const char* method : {"SendSyncServer", "SendSyncClient", "SendStartGame"}) {
      // The argument is the room's name, so a call that strayed into another room would be
      // recognised by its content.
      host->client.Call(CallTarget::Others, method, {CallArg::OfText(host->client.Room()->name)});
    }
    guest->client.Call(CallTarget::Master, "AskJoinRoom", {CallArg::OfText(guest->client.Room()->name)});
  }
  ASSERT_TRUE(Until([&] {
    // Each host expects one call from its guest, and each guest three from its host.
    return std::all_of(pairs.begin(), pairs.end(), [](auto p) { return p.first->calls.size() == 1 && p.second->calls.size() == 3; });
  }));
  for (auto [host, guest] : pairs) {
    const std::string room = host->client.Room()->name;
    EXPECT_EQ(host->calls[0].args, std::vector<CallArg>{CallArg::OfText(room)});
    ASSERT_EQ(guest->calls.size(), 3u);
    // The order can be checked by index because all three calls come from one sender.
    EXPECT_EQ(guest->calls[0].method, "SendSyncServer") << room;
    EXPECT_EQ(guest->calls[1].method, "SendSyncClient") << room;
    EXPECT_EQ(guest->calls[2].method, "SendStartGame") << room;
    for (const ReceivedCall& c : guest->calls) EXPECT_EQ(c.args, std::vector<CallArg>{CallArg::OfText(room)});
  }
}

TEST_F(RoomClientTest, OneAddressHoldsOnlyItsShareOfRooms) {
  StartServer({"--rooms-per-address", "2"});
  for (int i = 0; i < 2; ++i) {
    Player& p = Online("P" + std::to_string(i));
    // The players stay connected in players_, so both rooms still exist when the third one is
    // asked for.
    p.client.CreateRoom("", 2);
    ASSERT_TRUE(Until([&] { return p.client.InRoom(); }));
  }
  Player& third = Online("P2");
  third.client.CreateRoom("", 2);
  // The third connection itself is accepted. It is asking for one room too many that ends it, with
  // a farewell and not a refusal.
  ASSERT_TRUE(Until([&] { return third.disconnected.has_value(); }));
  EXPECT_NE(third.disconnected->find("already holds 2 rooms"), std::string::npos);
}

// A hand-made peer that says whatever it likes, for what the client never sends.
class RawPeer {
 public:
  explicit RawPeer(uint16_t port) {
    enet_initialize();
    // With no address given, ENet makes a host that only connects out, here to a single peer.
    host_ = enet_host_create(nullptr, 1, rooms::kChannelCount, 0, 0);
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = port;
    peer_ = enet_host_connect(host_, &a, rooms::kChannelCount, 0);
    // Blocks until the connection stands, so a message can be sent straight after construction.
    Wait(ENET_EVENT_TYPE_CONNECT);
  }
  ~RawPeer() {
    // Drops the connection at once without telling the other side.
    enet_peer_reset(peer_);
    enet_host_destroy(host_);
  }
  void Send(const rooms::WireWriter& w) {
    // ENet copies the bytes into the packet, so the writer may be a temporary. A queued packet
    // then belongs to ENet.
    enet_peer_send(peer_, 0, enet_packet_create(w.Data().data(), w.Data().size(), ENET_PACKET_FLAG_RELIABLE));
    // Sends now; otherwise the packet would wait until Next services the host.
    enet_host_flush(host_);
  }
  // The next message's type, or 0 when the connection closed or nothing came.
  uint8_t Next() {
    ENetEvent e;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
      // Nothing within 20 ms, or an error: try again until the deadline.
      if (enet_host_service(host_, &e, 20) <= 0) continue;
      if (e.type == ENET_EVENT_TYPE_DISCONNECT) return 0;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) {
        // The type is the first byte of a message, as in the writers used below. An empty packet
        // gives 0 instead of reading past its end.
        const uint8_t type = e.packet->dataLength ? e.packet->data[0] : 0;
        // A received packet belongs to the receiver, so the type is copied out before it is freed.
        enet_packet_destroy(e.packet);
        return type;
      }
    }
    return 0;
  }

 private:
  void Wait(ENetEventType type) {
    ENetEvent e;
    // At most 100 turns of 20 ms, about two seconds, and then it returns just the same. A
    // connection that failed shows up later, when Next gives 0.
    for (int i = 0; i < 100; ++i) {
      if (enet_host_service(host_, &e, 20) > 0 && e.type == type) return;
    }
  }
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
};

TEST_F(RoomClientTest, OnlyMembersReachARoomAndMalformedMessagesEndTheConnection) {
  auto [host, guest] = Pair();
  using rooms::Event;
  auto hello = [] {
    rooms::WireWriter w;
    // The fields in wire order: message type, protocol version, game version, player name.
    w.U8(static_cast<uint8_t>(Request::Hello)).U16(rooms::kProtocolVersion).Text("v1.0").Text("Outsider");
    return w;
  };
  auto call = [] {
    rooms::WireWriter w;
    // Aimed at All, so if it got through, both the host and the guest would have it in their
    // calls.
    w.U8(static_cast<uint8_t>(Request::Call)).U8(static_cast<uint8_t>(CallTarget::All)).Text("SendKickPlayer");
    rooms::WriteCallArgs(w, std::vector<CallArg>{CallArg::OfText("Guest")});
    return w;
  };
  {
    RawPeer outsider(server_->Port());
    outsider.Send(hello());
    EXPECT_EQ(outsider.Next(), static_cast<uint8_t>(Event::Welcome));
    outsider.Send(call());  // not in the room: refused, heard by nobody
    // A refusal and no farewell: a well-formed request at the wrong time is answered, while the
    // broken messages below cost the connection.
    EXPECT_EQ(outsider.Next(), static_cast<uint8_t>(Event::Refused));
  }
  // The first is valid but comes too early, the second has a type the service does not know, and
  // the third stops after a second 16-bit number, where hello() goes on with two texts.
  const std::vector<std::pair<std::string, rooms::WireWriter>> broken = {
      {"call before hello", call()},
      {"unknown type", [] { rooms::WireWriter w; w.U8(99); return w; }()},
      {"cut short", [] { rooms::WireWriter w; w.U8(static_cast<uint8_t>(Request::Hello)).U16(1).U16(40); return w; }()},
  };
  for (const auto& [what, message] : broken) {
    // A fresh connection for each, since the one before was closed by the service.
    RawPeer peer(server_->Port());
    peer.Send(message);
    EXPECT_EQ(peer.Next(), static_cast<uint8_t>(Event::Farewell)) << what;
    // Next also gives 0 on a timeout, so what this rules out is any further message after the
    // farewell.
    EXPECT_EQ(peer.Next(), 0) << what;  // and the connection closes
  }
  // Time for a call that slipped through to reach the pair before their lists are found empty.
  Settle();
  EXPECT_TRUE(host->calls.empty());
  EXPECT_TRUE(guest->calls.empty());
}

}  // namespace
}  // namespace zv::net
