/*
 * Sends the best score with the race tallies and takes the tallies off once the server confirms
 * them. Current holds the one upload that Begin starts, and Busy releases it after Settle has
 * applied the answer. Answers are found by polling, so nothing changes until Busy or the owner
 * asks. Both may settle the same upload; its settled flag keeps the tallies from being taken off
 * twice.
 */
#include "online/score_uploader.h"

#include <algorithm>

#include "core/modules.h"
#include "platform/device/device.h"
#include "platform/loop/engine.h"

namespace zv {
namespace {

ScoreUploader::UploadPtr& Current() {
  static ScoreUploader::UploadPtr current;
  return current;
}

}  // namespace

bool ScoreUploader::Busy() {
  UploadPtr& current = Current();
  // Settling here frees the slot even if the routine that began the upload no longer runs.
  if (current && Settle(*current)) current.reset();
  return current != nullptr;
}

ScoreUploader::UploadPtr ScoreUploader::Begin(HttpClient* client) {
  if (Busy()) return nullptr;
  auto upload = std::make_shared<Upload>();
  // The form is built from this copy, so what Settle subtracts is what was sent.
  upload->sent = {Modules::winNow, Modules::loseNow, Modules::failNow};
  const HttpFormFields form = ScoreProtocol::UploadForm(Device::Id(), Modules::fbName, Modules::fbLinkAvatar,
                                                        Modules::totalScore, ScoreProtocol::StoredCountry(),
                                                        upload->sent);
  upload->request = client ? client->PostForm(Modules::linkPost, form)
                           : HttpClient::Offline(Modules::linkPost, HttpRequest::Kind::Form);
  Current() = upload;
  return upload;
}

bool ScoreUploader::Settle(Upload& upload) {
  if (upload.settled) return true;
  if (!upload.request || !upload.request->isDone()) return false;
  upload.settled = true;
  const HttpRequest& r = *upload.request;
  upload.stored = r.succeeded() && r.status() == 200 && ScoreProtocol::IsStored(r.body());
  if (upload.stored) {
    // With 3 wins sent and a fourth won meanwhile, 4 - 3 leaves 1 for the next upload; the floor
    // of 0 covers a tally that has shrunk since.
    Modules::winNow = std::max(0, Modules::winNow - upload.sent.win);
    Modules::loseNow = std::max(0, Modules::loseNow - upload.sent.lose);
    Modules::failNow = std::max(0, Modules::failNow - upload.sent.fail);
    Modules::SaveRaceTallies();
  }
  return true;
}

void ScoreUploader::Reset() { Current().reset(); }

Coroutine WaitForRequest(const HttpRequest* request, float requestTime, float maxTime) {
  float elapsed = 0.0f;
  while (!request->isDone() && elapsed < maxTime) {
    co_await WaitForSeconds(requestTime);
    // Adds up the waits asked for, not measured time: steps of 0.5 with a limit of 2 make four
    // waits, then the request is looked at every frame.
    elapsed += requestTime;
  }
  while (!request->isDone()) co_await NextFrame();
}

Coroutine PostScoreRoutine(bool* statusPost, bool* ended, float requestTime, float maxTime) {
  *statusPost = false;
  *ended = false;
  if (Device::Id() == "Null") {
    *ended = true;
    co_return;
  }
  while (ScoreUploader::Busy()) co_await WaitForSeconds(requestTime);
  HttpClient* client = Engine::HasCurrent() ? HttpClient::Of(Engine::Current()) : nullptr;
  // Nothing is awaited between the Busy loop and this call, so Begin can't return null here.
  // Holding the pointer also keeps the request alive for the wait if Reset drops the slot.
  const ScoreUploader::UploadPtr upload = ScoreUploader::Begin(client);
  Coroutine wait = WaitForRequest(upload->request.get(), requestTime, maxTime);
  co_await wait;
  *statusPost = ScoreUploader::Settle(*upload) && upload->stored;
  *ended = true;
}

}  // namespace zv
