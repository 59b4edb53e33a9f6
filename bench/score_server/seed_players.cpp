// Fills a score database with made-up players for the score server benchmark:
//   score_bench_seed sqlite FILE PLAYERS
//   score_bench_seed postgresql CONNECTION PLAYERS
// Player i uploads as device "bench-player-<i>" (the upload benchmark picks the same ones),
// with a spread of scores, countries and races, through the store the server uses.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "score/player_key.h"
#include "score/postgres_score_store.h"
#include "score/sqlite_score_store.h"

namespace {

constexpr const char* kCountries[] = {"VN", "FR", "US", "DE", "BR", "IN", "JP", "EG", "SA", "ES",
                                      "IT", "GB", "MX", "ID", "TR", "KR", "PL", "NG", "TH", "CN"};

zv::score::ScoreUpload MakePlayer(int i, std::mt19937& random) {
  zv::score::ScoreUpload u;
  u.game = "useZelvoran";
  u.playerKey = zv::score::PlayerKey::FromDeviceId("bench-player-" + std::to_string(i));
  u.name = "Player " + std::to_string(i);
  u.avatar = "https://img.example.org/avatars/" + std::to_string(i) + ".png";
  u.country = kCountries[static_cast<size_t>(i) % std::size(kCountries)];
  u.score = std::uniform_int_distribution<int64_t>(0, 2'000'000)(random);
  u.win = std::uniform_int_distribution<int64_t>(0, 40)(random);
  u.lose = std::uniform_int_distribution<int64_t>(0, 40)(random);
  return u;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s sqlite FILE PLAYERS | postgresql CONNECTION PLAYERS\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const int players = std::atoi(argv[3]);
  std::string error;
  std::unique_ptr<zv::score::ScoreStore> store;
  if (kind == "sqlite") {
    store = zv::score::SqliteScoreStore::Open(argv[2], &error);
  } else {
    zv::score::PostgresScoreStore::Settings settings;
    settings.connection = argv[2];
    settings.connections = 32;
    store = zv::score::PostgresScoreStore::Open(settings, &error);
  }
  if (!store) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Many uploads at once, so that they share commits as they do in the server.
  std::atomic<int> next{0}, failed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 64; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t));
      for (int i; (i = next++) < players;)
        if (store->SaveAndWait(MakePlayer(i, random)) != zv::score::SaveResult::kStored) ++failed;
    });
  }
  for (std::thread& t : threads) t.join();
  std::printf("seeded %d players (%d failed)\n", players, failed.load());
  return failed ? 1 : 0;
}
