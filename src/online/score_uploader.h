#pragma once
// The one score upload the game has on the wire at a time. The leaderboard page, the run's
// opponent ladder and the race ranking all upload the best score with the race tallies; two
// uploads at once would let the server count the same races twice. An upload remembers the
// tallies it carried, and only a "Done" for it takes exactly those off (races ended meanwhile
// stay counted for the next upload). The tallies live in the save record until then.
#include <memory>

#include "online/score_protocol.h"
#include "platform/net/http_client.h"
#include "platform/time/coroutine.h"

namespace zv {

class ScoreUploader {
 public:
  struct Upload {
    HttpRequestPtr request;
    RaceTallies sent;
    bool settled = false;
    bool stored = false;
  };
  using UploadPtr = std::shared_ptr<Upload>;

  // True while an upload waits for its answer (one that has arrived is settled first).
  static bool Busy();
  // Starts an upload of the best score and the tallies as they are now; null while Busy.
  static UploadPtr Begin(HttpClient* client);
  // Once its answer is in, applies it (once) and says whether the server stored it.
  static bool Settle(Upload& upload);
  // Forgets the upload in flight (tests, and a scene that drops its web client).
  static void Reset();
};

// The owners' waiting step for a form request: looks every requestTime seconds for up to
// maxTime, then waits for the request's own end without a limit.
Coroutine WaitForRequest(const HttpRequest* request, float requestTime, float maxTime);

// An owner's upload (PostScore): waits for any other upload to end, then sends its own;
// *statusPost tells whether the server stored it, *ended that it is over either way (the
// boards load after a failed upload too). A device without an identifier ("Null") sends
// nothing: that is no success, and its tallies wait. Both flags must outlive the routine
// (fields of the behaviour running it).
Coroutine PostScoreRoutine(bool* statusPost, bool* ended, float requestTime, float maxTime);

}  // namespace zv
