/*
 * Fills the opponent ladder at the start of a run. CallStart stops any earlier round, empties the
 * lists in Modules and starts the upload; PostScoreWorld polls until uploadEnded_ is set and then
 * sends the country request, and GetScoreCountry passes a 200 answer to FillLadder. Awake hooks
 * the overtake check into WorldSeams, and OnDestroy takes it out again.
 */
#include "online/load_list_enemy.h"

#include "core/modules.h"
#include "online/opponent_ladder.h"
#include "online/score_protocol.h"
#include "online/score_uploader.h"
#include "platform/loop/engine.h"
#include "world/world_seams.h"

namespace zv {

void LoadListEnemy::Awake() {
  WorldSeams::checkOvertakenOpponent = [](TerrainController& track) { OpponentLadder::CheckOvertake(track); };
}

void LoadListEnemy::OnDestroy() {
  StopRoutines();
  WorldSeams::checkOvertakenOpponent = nullptr;
}

bool LoadListEnemy::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "CallStart") return false;
  CallStart();
  return true;
}

void LoadListEnemy::CallStart() {
  // Ends the last round first, or its late answer would land in the lists emptied below.
  StopRoutines();
  statusPost = false;
  Modules::fbAvatarEnemy.clear();
  Modules::fbNameEnemy.clear();
  Modules::fbHighScore.clear();
  // Comparing with friends needs a social network this game does not have: no ladder then.
  if (Modules::countryEnemy != 1) return;
  postRoutine_ = StartCoroutine(PostScore());
  PostScoreWorld();
}

void LoadListEnemy::PostScoreWorld() {
  if (!uploadEnded_) {
    Invoke("PostScoreWorld", 1.0f, [this] { PostScoreWorld(); });
    return;
  }
  HttpClient* client = Engine::HasCurrent() ? HttpClient::Of(Engine::Current()) : nullptr;
  const HttpFormFields form = ScoreProtocol::CountryListForm(ScoreProtocol::StoredCountry());
  listRequest_ = client ? client->PostForm(Modules::linkGetCountry, form)
                        : HttpClient::Offline(Modules::linkGetCountry, HttpRequest::Kind::Form);
  listRoutine_ = StartCoroutine(GetScoreCountry());
}

Coroutine LoadListEnemy::PostScore() {
  Coroutine upload = PostScoreRoutine(&statusPost, &uploadEnded_, requestTime, maxTime);
  co_await upload;
  postRoutine_ = 0;
}

Coroutine LoadListEnemy::GetScoreCountry() {
  // The local copy keeps the request alive after listRequest_ is reset, as its body is still read
  // below.
  const HttpRequestPtr request = listRequest_;
  Coroutine wait = WaitForRequest(request.get(), requestTime, maxTime);
  co_await wait;
  listRoutine_ = 0;
  listRequest_.reset();
  if (request->succeeded() && request->status() == 200) FillLadder(request->body());
}

// Keeps the rows at or above the best score in the answer's order: with totalScore 500, rows of
// 900, 500 and 300 leave 900 and 500. One index means one opponent in all three lists, so they
// must grow together.
void LoadListEnemy::FillLadder(const std::string& answer) {
  for (const ScoreRow& row : ScoreProtocol::ParseList(answer)) {
    const float score = static_cast<float>(Modules::IntParseFast(row.score));
    if (score < Modules::totalScore) continue;
    Modules::fbNameEnemy.push_back(row.name);
    Modules::fbHighScore.push_back(score);
    Modules::fbAvatarEnemy.push_back(row.avatar);
  }
}

void LoadListEnemy::StopRoutines() {
  CancelInvoke("PostScoreWorld");
  if (postRoutine_ != 0) StopCoroutine(postRoutine_);
  if (listRoutine_ != 0) StopCoroutine(listRoutine_);
  postRoutine_ = listRoutine_ = 0;
  listRequest_.reset();
  // Cleared so that the next round waits for its own upload, not the last one's.
  uploadEnded_ = false;
}

}  // namespace zv
