// The room service under a full load: N races at once (2 N clients on loopback), each client
// streaming 10 live pictures a second (about 2 KB, as a 60 x 80 JPEG is) and 20 small view
// ticks a second to its opponent through the real zelvoran-rooms. Measures the relay's
// latency, the server's CPU and memory, and how much of the latency is the bench's own.
//
//   rooms_relay_bench [races=1000] [seconds=10] [client threads=8] [--realtime] [-- server options...]
//
// ZELVORAN_ROOMS_BINARY in the environment runs another build of the server (to compare).
// --realtime starts the server under SCHED_FIFO (needs root or CAP_SYS_NICE): on a machine
// shared with other work it then gets its CPU when it wants one, as on a host of its own, and
// what remains of the latency is the service's.
//
// Every view carries the monotonic time of its send. Each receiving client notes three
// moments: the kernel's arrival stamp of the datagram in its socket (SIOCGSTAMPNS), and the
// moment its event reaches the client's code. "send -> socket" is the relay as the service
// gives it (sender's flush, server, loopback); "socket -> client" is the receiving client's
// own polling, which a game does once a frame anyway. Every client has its own ENet host and
// socket, as a player's game has (the server spreads its load by the clients' addresses), and
// flushes each send at once. Each bench thread waits in epoll for any of its sockets or its
// next due send, so it neither sleeps past an arrival nor spins.
#include <enet/enet.h>
#include <linux/sockios.h>
#include <sys/epoll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "rooms/protocol/room_protocol.h"
#include "rooms/protocol/wire_buffer.h"

extern char** environ;

namespace {

using namespace zv::rooms;

int64_t ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
int64_t NowNs() { return ClockNs(CLOCK_MONOTONIC); }

// The kernel stamps arrivals in wall-clock time; the bench measures in monotonic time.
const int64_t kRealMinusMonotonic = ClockNs(CLOCK_REALTIME) - NowNs();

constexpr int64_t kPictureEveryNs = 100'000'000;
constexpr int64_t kTickEveryNs = 50'000'000;
constexpr size_t kPictureBytes = 2000;
constexpr size_t kTickBytes = 16;

struct ClientState {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  int race = 0;
  bool creator = false;
  int stage = 0;  // 0 connecting, 1 hello sent, 2 welcomed, 3 room asked, 4 in a full room
  bool roomReady = false;  // the creator's room exists
  int64_t nextPicture = 0, nextTick = 0;
  int64_t lastArrivalNs = 0;  // kernel stamp of the newest datagram from the server, monotonic
};

// Samples in microseconds.
struct Samples {
  std::vector<double> toSocket, toClient, receiverOwn, senderOwn;
  uint64_t sent = 0;
  void Merge(const Samples& o) {
    for (auto [to, from] : {std::pair{&toSocket, &o.toSocket}, {&toClient, &o.toClient},
                            {&receiverOwn, &o.receiverOwn}, {&senderOwn, &o.senderOwn}}) {
      to->insert(to->end(), from->begin(), from->end());
    }
    sent += o.sent;
  }
};

// Run-queue wait and CPU time of one thread or process so far (from schedstat), in seconds.
struct SchedTimes {
  double cpu = 0, waiting = 0;
  SchedTimes operator-(const SchedTimes& o) const { return {cpu - o.cpu, waiting - o.waiting}; }
  SchedTimes& operator+=(const SchedTimes& o) {
    cpu += o.cpu;
    waiting += o.waiting;
    return *this;
  }
};

SchedTimes ReadSchedstat(const std::string& path) {
  std::ifstream in(path);
  double cpuNs = 0, waitNs = 0;
  in >> cpuNs >> waitNs;
  return {cpuNs / 1e9, waitNs / 1e9};
}

SchedTimes ProcessSchedstat(pid_t pid) {
  SchedTimes sum;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    sum += ReadSchedstat(task.path() / "schedstat");
  }
  return sum;
}

SchedTimes ThisThreadSchedstat() {
  return ReadSchedstat("/proc/self/task/" + std::to_string(syscall(SYS_gettid)) + "/schedstat");
}

void SendPacket(ENetPeer* peer, const WireWriter& w, uint8_t channel) {
  const uint32_t flags = channel == kChannelViews ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE;
  enet_peer_send(peer, channel, enet_packet_create(w.Data().data(), w.Data().size(), flags));
}

void SendView(ENetPeer* peer, size_t bytes) {
  std::vector<uint8_t> payload(bytes, 0x5A);
  const int64_t now = NowNs();
  std::memcpy(payload.data(), &now, sizeof now);
  WireWriter w;
  w.U8(static_cast<uint8_t>(Request::View)).U16(2).Bytes(payload);
  SendPacket(peer, w, kChannelViews);
}

// Called by ENet for every datagram it reads: note the kernel's arrival stamp.
int ENET_CALLBACK NoteArrival(ENetHost* host, ENetEvent*) {
  timespec ts{};
  auto* client = static_cast<ClientState*>(host->peers[0].data);
  if (client && ioctl(host->socket, SIOCGSTAMPNS, &ts) == 0) {
    client->lastArrivalNs = static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec - kRealMinusMonotonic;
  }
  return 0;
}

class ClientThread {
 public:
  ClientThread(uint16_t port, int firstRace, int races)
      : clients_(static_cast<size_t>(races) * 2), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    for (size_t i = 0; i < clients_.size(); ++i) {
      ClientState& c = clients_[i];
      c.race = firstRace + static_cast<int>(i / 2);
      c.creator = i % 2 == 0;
      c.host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
      c.host->intercept = NoteArrival;
      c.peer = enet_host_connect(c.host, &address, kChannelCount, 0);
      c.peer->data = &c;
      epoll_event want{EPOLLIN, {.ptr = &c}};
      epoll_ctl(epoll_, EPOLL_CTL_ADD, c.host->socket, &want);
    }
  }
  ~ClientThread() {
    for (ClientState& c : clients_) enet_host_destroy(c.host);
    close(epoll_);
  }

  void Run(const std::atomic<int64_t>& measureFrom, const std::atomic<int64_t>& stopAt, std::atomic<int>& ready) {
    bool counted = false;
    SchedTimes atStart;
    bool measuring = false;
    while (NowNs() < stopAt.load()) {
      WaitForWork();
      Receive(NowNs() >= measureFrom.load());
      if (!counted && full_ == static_cast<int>(clients_.size())) {
        counted = true;
        ++ready;
      }
      if (!measuring && NowNs() >= measureFrom.load()) {
        measuring = true;
        atStart = ThisThreadSchedstat();
      }
      SendDue(measuring);
    }
    sched_ = ThisThreadSchedstat() - atStart;
  }

  const Samples& Result() const { return samples_; }
  SchedTimes Sched() const { return sched_; }
  int Streaming() const { return full_ / 2; }

 private:
  // Sleeps until a datagram arrives or the next send is due (at most 5 ms, while setting up).
  void WaitForWork() {
    int64_t due = NowNs() + 5'000'000;
    for (const ClientState& c : clients_) {
      if (c.stage == 4) due = std::min({due, c.nextPicture, c.nextTick});
    }
    const int64_t wait = std::max<int64_t>(0, due - NowNs());
    const timespec timeout{0, static_cast<long>(wait)};
    ready_.resize(clients_.size());
    const int n = epoll_pwait2(epoll_, ready_.data(), static_cast<int>(ready_.size()), &timeout, nullptr);
    ready_.resize(static_cast<size_t>(std::max(n, 0)));
  }

  // Services the clients whose sockets have something, and while setting up every client
  // (ENet's handshake and resends need servicing of their own).
  void Receive(bool measuring) {
    if (full_ < static_cast<int>(clients_.size())) {
      for (ClientState& c : clients_) Service(c.host, measuring);
      return;
    }
    for (const epoll_event& e : ready_) Service(static_cast<ClientState*>(e.data.ptr)->host, measuring);
  }

  void Service(ENetHost* host, bool measuring) {
    ENetEvent e;
    while (enet_host_service(host, &e, 0) > 0) {
      auto* c = static_cast<ClientState*>(e.peer->data);
      if (e.type == ENET_EVENT_TYPE_CONNECT) {
        WireWriter w;
        w.U8(static_cast<uint8_t>(Request::Hello)).U16(kProtocolVersion).Text("v1.0").Text("Bench");
        SendPacket(e.peer, w, kChannelReliable);
        c->stage = 1;
      } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
        OnMessage(*c, {e.packet->data, e.packet->dataLength}, measuring);
        enet_packet_destroy(e.packet);
      } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
        std::fprintf(stderr, "a client of race %d lost its connection\n", c->race);
      }
    }
  }

  void OnMessage(ClientState& c, std::span<const uint8_t> bytes, bool measuring) {
    WireReader r(bytes);
    const auto type = static_cast<Event>(r.U8());
    // The joiner asks for the room once it is welcomed and the room exists, in either order.
    auto join = [](ClientState& partner) {
      WireWriter w;
      w.U8(static_cast<uint8_t>(Request::JoinRoom)).Text("race-" + std::to_string(partner.race));
      SendPacket(partner.peer, w, kChannelReliable);
      partner.stage = 3;
    };
    if (type == Event::Welcome && c.creator) {
      WireWriter w;
      w.U8(static_cast<uint8_t>(Request::CreateRoom)).Text("race-" + std::to_string(c.race)).U8(2);
      SendPacket(c.peer, w, kChannelReliable);
      c.stage = 3;
    } else if (type == Event::Welcome) {
      c.stage = 2;
      if ((&c - 1)->roomReady) join(c);
    } else if (type == Event::RoomJoined && c.creator) {
      c.roomReady = true;
      if ((&c + 1)->stage == 2) join(*(&c + 1));
    } else if (type == Event::RoomJoined || type == Event::PlayerJoined) {
      ClientState* pair[2] = {c.creator ? &c : &c - 1, c.creator ? &c + 1 : &c};
      const int64_t now = NowNs();
      for (ClientState* p : pair) {
        if (p->stage != 4) {
          ++full_;
          // Spread the streams over the tenth of a second, as independent races would be.
          p->nextPicture = now + (p->race * 7919 + (p->creator ? 0 : 50'000)) % kPictureEveryNs;
          p->nextTick = p->nextPicture + kTickEveryNs / 2;
        }
        p->stage = 4;
      }
    } else if (type == Event::View && measuring) {
      r.U8();
      r.U16();
      const std::vector<uint8_t> data = r.Bytes();
      if (data.size() < sizeof(int64_t)) return;
      int64_t sent = 0;
      std::memcpy(&sent, data.data(), sizeof sent);
      const int64_t now = NowNs();
      samples_.toClient.push_back(static_cast<double>(now - sent) / 1000.0);
      if (c.lastArrivalNs >= sent) {
        samples_.toSocket.push_back(static_cast<double>(c.lastArrivalNs - sent) / 1000.0);
        samples_.receiverOwn.push_back(static_cast<double>(now - c.lastArrivalNs) / 1000.0);
      }
    } else if (type == Event::Farewell) {
      r.U8();
      std::fprintf(stderr, "farewell: %s\n", r.Text().c_str());
    }
  }

  // Sends what is due, each flushed at once; notes how long a send takes to leave.
  void SendDue(bool measuring) {
    const int64_t now = NowNs();
    for (ClientState& c : clients_) {
      if (c.stage != 4) continue;
      for (auto [next, every, bytes] : {std::tuple{&c.nextPicture, kPictureEveryNs, kPictureBytes},
                                        {&c.nextTick, kTickEveryNs, kTickBytes}}) {
        if (now < *next) continue;
        const int64_t sent = NowNs();
        SendView(c.peer, bytes);
        enet_host_flush(c.host);
        if (measuring) samples_.senderOwn.push_back(static_cast<double>(NowNs() - sent) / 1000.0);
        *next += every;
        if (*next < now) *next = now + every;  // fell behind: skip, do not burst
        if (measuring) ++samples_.sent;
      }
    }
  }

  std::vector<ClientState> clients_;
  int epoll_;
  std::vector<epoll_event> ready_;
  int full_ = 0;
  Samples samples_;
  SchedTimes sched_;
};

double RssMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

void PrintSpread(const char* what, std::vector<double>& v) {
  const double p50 = Percentile(v, 0.5), p99 = Percentile(v, 0.99), pmax = Percentile(v, 1.0);
  std::printf("  %-34s median %6.0f us   p99 %6.0f us   max %6.0f us\n", what, p50, p99, pmax);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

pid_t StartServer(uint16_t port, int races, const std::vector<std::string>& extra, bool realtime) {
  const char* binary = std::getenv("ZELVORAN_ROOMS_BINARY");
  std::vector<std::string> args = {binary ? binary : ZELVORAN_ROOMS_BINARY, "--quiet", "--port", std::to_string(port),
                                   "--max-peers", "4095", "--rooms-per-address", std::to_string(races + 10)};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (realtime) {
    const sched_param priority{50};
    posix_spawnattr_setschedpolicy(&attr, SCHED_FIFO);
    posix_spawnattr_setschedparam(&attr, &priority);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSCHEDULER);
  }
  pid_t server = -1;
  const int failed = posix_spawn(&server, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (failed != 0) std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(failed));
  return failed == 0 ? server : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional, serverArgs;
  bool realtime = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      serverArgs.assign(argv + i + 1, argv + argc);
      break;
    }
    if (std::strcmp(argv[i], "--realtime") == 0) {
      realtime = true;
    } else {
      positional.emplace_back(argv[i]);
    }
  }
  auto arg = [&](size_t i, double fallback) { return i < positional.size() ? std::atof(positional[i].c_str()) : fallback; };
  const int races = static_cast<int>(arg(0, 1000));
  const double seconds = arg(1, 10.0);
  const int threads = std::clamp(static_cast<int>(arg(2, 8)), 1, races);
  enet_initialize();
  const uint16_t port = static_cast<uint16_t>(20000 + getpid() % 20000);
  const pid_t server = StartServer(port, races, serverArgs, realtime);
  if (server <= 0) return 1;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::atomic<int64_t> measureFrom{INT64_MAX};
  std::atomic<int64_t> stopAt{NowNs() + static_cast<int64_t>((60 + seconds) * 1e9)};
  std::atomic<int> ready{0};
  std::vector<std::unique_ptr<ClientThread>> clients;
  for (int t = 0; t < threads; ++t) {
    const int first = races * t / threads, last = races * (t + 1) / threads;
    clients.push_back(std::make_unique<ClientThread>(port, first, last - first));
  }
  std::vector<std::thread> pool;
  for (auto& c : clients) pool.emplace_back([&, client = c.get()] { client->Run(measureFrom, stopAt, ready); });
  const auto setUpUntil = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ready.load() < threads && std::chrono::steady_clock::now() < setUpUntil) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the streams settle
  const SchedTimes serverBefore = ProcessSchedstat(server);
  const int64_t t0 = NowNs();
  measureFrom = t0;
  stopAt = t0 + static_cast<int64_t>(seconds * 1e9);
  for (std::thread& t : pool) t.join();
  const double wall = static_cast<double>(NowNs() - t0) / 1e9;
  const SchedTimes serverUsed = ProcessSchedstat(server) - serverBefore;
  const double rss = RssMb(server);
  const std::string load = LoadAverage();
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);

  Samples all;
  SchedTimes clientUsed;
  int streaming = 0;
  for (auto& c : clients) {
    all.Merge(c->Result());
    clientUsed += c->Sched();
    streaming += c->Streaming();
  }
  const auto received = static_cast<double>(all.toClient.size());
  std::printf("races %d streaming of %d (%d clients), %d client threads, %.1f s measured, load average %s%s\n",
              streaming, races, races * 2, threads, wall, load.c_str(), realtime ? ", server SCHED_FIFO" : "");
  std::printf("views sent %.0f/s, received %.0f/s (%.1f %% delivered)\n", static_cast<double>(all.sent) / wall,
              received / wall, all.sent ? 100.0 * received / static_cast<double>(all.sent) : 0.0);
  std::printf("relay latency:\n");
  PrintSpread("send -> receiver's socket", all.toSocket);
  PrintSpread("send -> receiving client's code", all.toClient);
  std::printf("the bench's own share:\n");
  PrintSpread("sender: send -> flushed", all.senderOwn);
  PrintSpread("receiver: socket -> client's code", all.receiverOwn);
  std::printf("server: %.1f %% of one core, %.2f ms per race per second, %.1f MB resident, "
              "waited for a CPU %.1f ms/s\n",
              100.0 * serverUsed.cpu / wall, 1000.0 * serverUsed.cpu / wall / std::max(streaming, 1), rss,
              1000.0 * serverUsed.waiting / wall);
  std::printf("clients: %.1f %% of one core in all, waited for a CPU %.1f ms/s per thread\n",
              100.0 * clientUsed.cpu / wall, 1000.0 * clientUsed.waiting / wall / threads);
  enet_deinitialize();
  return 0;
}
