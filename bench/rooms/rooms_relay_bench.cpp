// The room service under a full load: N races at once (2 N clients on loopback), each client
// streaming 10 live pictures a second (about 2 KB, as a 60 x 80 JPEG is) and 20 small view
// ticks a second to its opponent through the real zelvoran-rooms. Measures the relay's
// latency (send to receive, both ends in this process), the server's CPU and memory.
//
//   rooms_relay_bench [races=1000] [seconds=10] [client threads=4]
#include <enet/enet.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rooms/protocol/room_protocol.h"
#include "rooms/protocol/wire_buffer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace zv::rooms;

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

struct ClientState {
  ENetPeer* peer = nullptr;
  int race = 0;
  bool creator = false;
  int stage = 0;  // 0 connecting, 1 hello sent, 2 welcomed, 3 room asked, 4 in a full room
  bool roomReady = false;  // the creator's room exists
  int64_t nextPicture = 0, nextTick = 0;
};

struct Results {
  std::mutex mutex;
  std::vector<double> latencyUs;
  uint64_t received = 0;
};

void SendPacket(ENetPeer* peer, const WireWriter& w, uint8_t channel) {
  const uint32_t flags = channel == kChannelViews ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE;
  enet_peer_send(peer, channel, enet_packet_create(w.Data().data(), w.Data().size(), flags));
}

WireWriter ViewMessage(size_t bytes) {
  std::vector<uint8_t> payload(bytes, 0x5A);
  const int64_t now = NowNs();
  std::memcpy(payload.data(), &now, sizeof now);
  WireWriter w;
  w.U8(static_cast<uint8_t>(Request::View)).U16(2).Bytes(payload);
  return w;
}

// One thread's share of the clients, all on one ENet host.
void RunClients(uint16_t port, int firstRace, int races, const std::atomic<int64_t>& measureFrom,
                const std::atomic<int64_t>& stopAt, std::atomic<int>& ready, Results& results) {
  ENetHost* host = enet_host_create(nullptr, static_cast<size_t>(races) * 2, kChannelCount, 0, 0);
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  std::vector<ClientState> clients(static_cast<size_t>(races) * 2);
  for (size_t i = 0; i < clients.size(); ++i) {
    clients[i].race = firstRace + static_cast<int>(i / 2);
    clients[i].creator = i % 2 == 0;
    clients[i].peer = enet_host_connect(host, &address, kChannelCount, 0);
    clients[i].peer->data = &clients[i];
  }
  std::vector<double> latencies;
  uint64_t received = 0;
  int full = 0;
  bool counted = false;
  while (NowNs() < stopAt.load()) {
    ENetEvent e;
    while (enet_host_service(host, &e, 0) > 0) {
      auto* c = static_cast<ClientState*>(e.peer->data);
      if (e.type == ENET_EVENT_TYPE_CONNECT) {
        WireWriter w;
        w.U8(static_cast<uint8_t>(Request::Hello)).U16(kProtocolVersion).Text("v1.0").Text("Bench");
        SendPacket(e.peer, w, kChannelReliable);
        c->stage = 1;
      } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
        WireReader r({e.packet->data, e.packet->dataLength});
        const auto type = static_cast<Event>(r.U8());
        // The joiner asks for the room once it is welcomed and the room exists, in either order.
        auto join = [](ClientState& partner) {
          WireWriter w;
          w.U8(static_cast<uint8_t>(Request::JoinRoom)).Text("race-" + std::to_string(partner.race));
          SendPacket(partner.peer, w, kChannelReliable);
          partner.stage = 3;
        };
        if (type == Event::Welcome && c->creator) {
          WireWriter w;
          w.U8(static_cast<uint8_t>(Request::CreateRoom)).Text("race-" + std::to_string(c->race)).U8(2);
          SendPacket(e.peer, w, kChannelReliable);
          c->stage = 3;
        } else if (type == Event::Welcome) {
          c->stage = 2;
          if ((c - 1)->roomReady) join(*c);
        } else if (type == Event::RoomJoined && c->creator) {
          c->roomReady = true;
          if ((c + 1)->stage == 2) join(*(c + 1));
        } else if (type == Event::RoomJoined || type == Event::PlayerJoined) {
          ClientState* pair[2] = {c->creator ? c : c - 1, c->creator ? c + 1 : c};
          for (ClientState* p : pair) {
            if (p->stage != 4) ++full;
            p->stage = 4;
          }
        } else if (type == Event::View) {
          r.U8();
          r.U16();
          const std::vector<uint8_t> data = r.Bytes();
          if (data.size() >= sizeof(int64_t) && NowNs() >= measureFrom.load()) {
            int64_t sent = 0;
            std::memcpy(&sent, data.data(), sizeof sent);
            latencies.push_back(static_cast<double>(NowNs() - sent) / 1000.0);
            ++received;
          }
        } else if (type == Event::Farewell) {
          r.U8();
          std::fprintf(stderr, "farewell: %s\n", r.Text().c_str());
        }
        enet_packet_destroy(e.packet);
      }
    }
    if (!counted && full == static_cast<int>(clients.size())) {
      counted = true;
      ++ready;
    }
    const int64_t now = NowNs();
    for (ClientState& c : clients) {
      if (c.stage != 4) continue;
      if (now >= c.nextPicture) {
        SendPacket(c.peer, ViewMessage(2000), kChannelViews);
        c.nextPicture = now + 100'000'000 + (c.race % 97) * 100'000;  // spread over the tenth
      }
      if (now >= c.nextTick) {
        SendPacket(c.peer, ViewMessage(16), kChannelViews);
        c.nextTick = now + 50'000'000;
      }
    }
    enet_host_flush(host);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::lock_guard lock(results.mutex);
  results.latencyUs.insert(results.latencyUs.end(), latencies.begin(), latencies.end());
  results.received += received;
  enet_host_destroy(host);
}

double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stod(f);
    if (i == 15) stime = std::stod(f);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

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

}  // namespace

int main(int argc, char** argv) {
  const int races = argc > 1 ? std::atoi(argv[1]) : 1000;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  const int threads = argc > 3 ? std::atoi(argv[3]) : 4;
  enet_initialize();
  const uint16_t port = static_cast<uint16_t>(20000 + getpid() % 20000);
  std::vector<std::string> args = {ZELVORAN_ROOMS_BINARY, "--quiet", "--port", std::to_string(port),
                                   "--max-peers", "4095", "--rooms-per-address", std::to_string(races + 10)};
  std::vector<char*> argvServer;
  for (std::string& a : args) argvServer.push_back(a.data());
  argvServer.push_back(nullptr);
  pid_t server = -1;
  if (posix_spawn(&server, argvServer[0], nullptr, nullptr, argvServer.data(), environ) != 0) return 1;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::atomic<int64_t> measureFrom{INT64_MAX};
  std::atomic<int64_t> stopAt{NowNs() + static_cast<int64_t>((60 + seconds) * 1e9)};
  std::atomic<int> ready{0};
  Results results;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    const int first = races * t / threads, last = races * (t + 1) / threads;
    pool.emplace_back(RunClients, port, first, last - first, std::cref(measureFrom), std::cref(stopAt),
                      std::ref(ready), std::ref(results));
  }
  const auto setUpUntil = Clock::now() + std::chrono::seconds(60);
  while (ready.load() < threads && Clock::now() < setUpUntil) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (ready.load() < threads) std::fprintf(stderr, "not every race got its room within a minute\n");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the streams settle
  const double cpuBefore = CpuSeconds(server);
  const auto t0 = Clock::now();
  measureFrom = NowNs();
  stopAt = NowNs() + static_cast<int64_t>(seconds * 1e9);
  for (std::thread& t : pool) t.join();
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const double cpu = CpuSeconds(server) - cpuBefore;
  const double rss = RssMb(server);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);

  std::vector<double>& lat = results.latencyUs;
  std::printf("races %d (%d clients), %d client threads, %.1f s measured\n", races, races * 2, threads, wall);
  std::printf("relayed views received: %llu (%.0f per second)\n", static_cast<unsigned long long>(results.received),
              static_cast<double>(results.received) / wall);
  const double p50 = Percentile(lat, 0.5), p99 = Percentile(lat, 0.99), pmax = Percentile(lat, 1.0);
  std::printf("relay latency: median %.0f us, p99 %.0f us, max %.0f us\n", p50, p99, pmax);
  std::printf("server CPU: %.1f%% of one core, %.2f ms per race per second\n", 100.0 * cpu / wall,
              1000.0 * cpu / wall / races);
  std::printf("server memory: %.1f MB resident\n", rss);
  enet_deinitialize();
  return 0;
}
