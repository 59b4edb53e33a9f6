// zelvoran-rooms: the game's real-time room service for the two-player race, on ENet over UDP.
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <ctime>
#include <iostream>

#include "rooms/enet_room_host.h"

namespace {

// Turns the command line into one HostSettings, then either pings a running service and exits with
// that result, or binds the port and serves until told to stop. SIGINT and SIGTERM reach the
// serving loop only through gStop, which Run polls every 20 ms before it sends farewells and joins
// its threads.
std::atomic<bool> gStop{false};

// Only stores to the atomic: a handler can interrupt any code, so logging or locking here could
// deadlock.
void OnSignal(int) { gStop.store(true); }

void Log(const std::string& line) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::cerr << stamp << " zelvoran-rooms: " << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zv::rooms;
  CLI::App app{"zelvoran-rooms: the Zelvoran race room service"};
  HostSettings settings;
  bool ping = false;
  bool quiet = false;
  app.add_option("--host", settings.host, "Address to listen on")->capture_default_str();
  app.add_option("--port", settings.port, "UDP port to listen on")->capture_default_str();
  app.add_option("--game-version", settings.gameVersion, "The one game version served")->capture_default_str();
  // The limit covers all threads together: with 4000 peers on 4 threads, Start gives each ENet
  // host 4000 / 4 * 5 / 4 + 16 = 1266 slots.
  app.add_option("--max-peers", settings.maxPeers, "Connections at once")->check(CLI::Range(1, 4095))->capture_default_str();
  app.add_option("--threads", settings.threads, "Service threads sharing the port")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--rooms-per-address", settings.limits.roomsPerAddress, "Rooms one address may hold")
      ->capture_default_str();
  app.add_option("--messages-per-second", settings.limits.messagesPerSecond, "Steady message rate per peer")
      ->capture_default_str();
  app.add_option("--message-burst", settings.limits.messageBurst, "Messages a quiet peer may send at once")
      ->capture_default_str();
  app.add_option("--max-message-bytes", settings.limits.maxMessageBytes, "Largest message")->capture_default_str();
  app.add_flag("--quiet", quiet, "Log only start, stop and errors");
  app.add_flag("--ping", ping, "Only check whether a room service answers at host:port");
  CLI11_PARSE(app, argc, argv);

  if (ping) return PingRoomService(settings.host, settings.port);

  // Installed before Start, so a signal that arrives during binding stays in gStop and Run stops
  // straight away.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Quiet drops only lines that come through this callback; the direct Log calls below still
  // print.
  EnetRoomHost host(settings, [quiet](const std::string& line) {
    if (!quiet) Log(line);
  });
  if (!host.Start()) {
    Log(host.Error());
    return 2;
  }
  Log("serving \"" + settings.gameVersion + "\" on udp " + settings.host + ":" + std::to_string(settings.port));
  host.Run(gStop);
  Log("stopped");
  return 0;
}
