#pragma once
// The game's web client: URL-encoded form posts and text and picture downloads on libcurl's
// multi interface. Nothing runs behind the game's back: the engine polls the transfers once a
// frame on the main thread (EarlyUpdate), and callers poll their request for completion.
//
// A request ends as done (an HTTP answer, any status), failed (no answer, a timeout, an answer
// over the size cap, a picture that does not decode) or cancelled (its owner let go of it, the
// scene changed, or Cancel). Every request logs one line: method, address without its query,
// and outcome; form values and queries are never logged.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/picture.h"
#include "platform/loop/engine.h"

namespace zv {

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpClientOptions {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  size_t maxTextBytes = size_t{256} << 10;   // a score list or a mission record is far smaller
  size_t maxImageBytes = size_t{2} << 20;    // an avatar picture
  // A small file can still claim a huge picture: decoding stops at this size.
  DecodeLimits pictureLimits{1024, 1024, int64_t{1024} * 1024, size_t{2} << 20};
  // Certificates of https servers are checked against the system's store, or this bundle.
  std::string caBundle;
};

class HttpRequest {
 public:
  enum class Kind { Form, Text, Image };
  enum class State { Pending, Done, Failed, Cancelled };

  Kind kind() const { return kind_; }
  State state() const { return state_; }
  bool isDone() const { return state_ != State::Pending; }
  // An HTTP answer arrived (any status) and, for pictures, decoded.
  bool succeeded() const { return state_ == State::Done; }
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  const Picture& picture() const { return picture_; }
  const std::string& error() const { return error_; }
  const std::string& url() const { return url_; }

 private:
  friend class HttpClient;
  Kind kind_ = Kind::Text;
  State state_ = State::Pending;
  long status_ = 0;
  std::string url_;
  std::string body_;
  std::string error_;
  Picture picture_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient final : public FrameSystem {
 public:
  explicit HttpClient(Engine& engine, HttpClientOptions options = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of that engine, or null when it has none (tests of game code without a
  // network: every fetch then fails at once, as offline).
  static HttpClient* Of(const Engine& engine);

  HttpRequestPtr PostForm(const std::string& url, const HttpFormFields& fields);
  HttpRequestPtr GetText(const std::string& url);
  HttpRequestPtr GetImage(const std::string& url);

  // A request already finished as failed, for callers with no client to ask.
  static HttpRequestPtr Offline(const std::string& url, HttpRequest::Kind kind);

  void Cancel(const HttpRequestPtr& request);
  void CancelAll();
  size_t inFlight() const { return transfers_.size(); }

  // Moves every transfer on without waiting and finishes the ones that ended.
  void Poll();
  void EarlyUpdate() override { Poll(); }

  // "a=1&b=x%20y": the form body as posted.
  static std::string EncodeForm(const HttpFormFields& fields);

 private:
  struct Transfer;
  static size_t WriteBody(char* data, size_t size, size_t count, void* user);
  HttpRequestPtr Start(HttpRequest::Kind kind, const std::string& url, const std::string* form);
  void Finish(Transfer& t, int curlCode);
  void End(Transfer& t, HttpRequest::State state, const std::string& error);
  void Remove(size_t index);

  Engine& engine_;
  HttpClientOptions options_;
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace zv
