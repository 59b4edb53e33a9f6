#pragma once
// The opponent ladder of a run: at every run start the best score is uploaded and the own
// country's ranking fetched; the players at or above the best score become the targets the
// run climbs past, lowest first.
#include <string>

#include "platform/net/http_client.h"
#include "platform/scene/component.h"
#include "platform/time/coroutine.h"

namespace zv {

class TerrainController;

class LoadListEnemy : public Behaviour {
 public:
  bool statusPost = false;
  float requestTime = 0.1f;
  float maxTime = 10.0f;

  // Empties the ladder and, when runs compare with the own country, uploads and then asks
  // for the country's ranking.
  void CallStart();
  // Once the upload is over, asks for the country list; else looks again a second later.
  void PostScoreWorld();
  // A country list answer, best first, filtered into the ladder.
  static void FillLadder(const std::string& answer);

  void Awake() override;
  void OnDestroy() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;

  bool uploadEnded() const { return uploadEnded_; }
  bool fetching() const { return listRequest_ != nullptr; }

 private:
  Coroutine PostScore();
  Coroutine GetScoreCountry();
  void StopRoutines();

  bool uploadEnded_ = false;
  uint64_t postRoutine_ = 0;
  uint64_t listRoutine_ = 0;
  HttpRequestPtr listRequest_;
};

}  // namespace zv
