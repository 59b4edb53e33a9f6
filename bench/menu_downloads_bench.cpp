// A menu frame with the web client busy: eight picture downloads and a form post in flight
// (to a server that takes the connections and never answers, so they stay in flight), against
// the same menu with nothing in flight. Compare the medians:
//   platform_bench --benchmark_filter=MenuFrame --benchmark_repetitions=9
//                  --benchmark_report_aggregates_only=true
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "core/game_enums.h"
#include "platform/net/http_client.h"
#include "running_game.h"

namespace zv {
namespace {

// A loopback port whose connections complete in the backlog and are never read.
class SilentServer {
 public:
  SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(socket_, 32) == 0 &&
        getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { close(socket_); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool ok() const { return port_ != 0; }

 private:
  int socket_;
  int port_ = 0;
};

void BM_MenuFrame(benchmark::State& state) {
  const int downloads = static_cast<int>(state.range(0));
  SilentServer silent;
  // The menu's own fetches fail at once (nobody on port 1), so only the bench's requests count.
  DeploymentSettings offline;
  offline.scoreServer = "http://127.0.0.1:1";
  Modules::ApplyDeploymentSettings(offline);
  bench::RunningGame game;
  HttpClientOptions patient;
  patient.totalTimeoutMs = 600000;
  patient.connectTimeoutMs = 600000;
  HttpClient client(game.engine(), patient);
  if (!silent.ok() ||
      !game.RunUntil([] { return Modules::statusGame == StatusGame::menu && Modules::mainCharacter; }, 20)) {
    state.SkipWithError("no menu");
    return;
  }
  game.RunUntil([] { return false; }, 1.0f);  // the menu settles, its fetches over
  std::vector<HttpRequestPtr> inFlight;
  for (int i = 0; i < downloads; ++i) inFlight.push_back(client.GetImage(silent.Url("/avatar" + std::to_string(i) + ".png")));
  if (downloads > 0) inFlight.push_back(client.PostForm(silent.Url("/PostScoreZV.php"), {{"table", "useZelvoran"}}));
  game.RunUntil([] { return false; }, 0.5f);  // connected and waiting
  for (auto _ : state) game.Frame();
  state.counters["inFlight"] = static_cast<double>(client.inFlight());
  if (client.inFlight() != inFlight.size()) state.SkipWithError("a request ended during the bench");
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The client's own share of such a frame: one poll over the nine waiting transfers.
void BM_PollWaitingTransfers(benchmark::State& state) {
  SilentServer silent;
  Engine engine;
  HttpClientOptions patient;
  patient.totalTimeoutMs = patient.connectTimeoutMs = 600000;
  HttpClient client(engine, patient);
  std::vector<HttpRequestPtr> inFlight;
  for (int i = 0; i < state.range(0); ++i) inFlight.push_back(client.GetImage(silent.Url("/a.png")));
  inFlight.push_back(client.PostForm(silent.Url("/PostScoreZV.php"), {{"table", "useZelvoran"}}));
  for (int i = 0; i < 50; ++i) client.Poll();  // connected and waiting
  for (auto _ : state) client.Poll();
  if (client.inFlight() != inFlight.size()) state.SkipWithError("a request ended during the bench");
}
BENCHMARK(BM_PollWaitingTransfers)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
