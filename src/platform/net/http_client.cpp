/*
 * Runs HTTP requests without blocking, on one libcurl multi handle driven by Poll. Start creates a
 * Transfer and returns the shared request that the caller watches; WriteBody fills its body, and
 * Finish judges the result once curl reports it done. Each request gets its final state through
 * End, which also logs it, and Remove then frees the handle and the Transfer. The list of
 * transfers is shared by all of these, so an index into it is good only until the next Remove.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <span>

#include "platform/image/jpeg_codec.h"
#include "platform/image/png_codec.h"
#include "platform/log/log.h"

namespace zv {

// One running download. It holds its own reference to the request, which is how Poll can tell that
// the caller has let go of it.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  HttpRequestPtr request;
  std::string scene;  // the scene that asked; another scene's arrival cancels the request
  // Largest body accepted, in bytes; a body of exactly this size still passes.
  size_t cap = 0;
  bool overflow = false;
  std::chrono::steady_clock::time_point started;
};

namespace {

void GlobalInitOnce() {
  // A static local is initialised once even if several threads arrive together, so libcurl is set
  // up a single time for all clients.
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

// The address as logged: no query (it may carry a player's name or more).
std::string LoggedAddress(const std::string& url) { return url.substr(0, url.find('?')); }

const char* MethodName(HttpRequest::Kind kind) { return kind == HttpRequest::Kind::Form ? "POST" : "GET"; }

bool LooksLikePng(std::span<const uint8_t> b) { return b.size() >= 4 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G'; }
bool LooksLikeJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

}  // namespace

size_t HttpClient::WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string& body = t->request->body_;
  // Checked before appending, so the body never grows past the cap, even when the server announced
  // no length or a wrong one.
  if (body.size() + n > t->cap) {
    t->overflow = true;
    return 0;  // curl aborts the transfer with a write error
  }
  body.append(data, n);
  return n;
}

HttpClient::HttpClient(Engine& engine, HttpClientOptions options) : engine_(engine), options_(std::move(options)) {
  GlobalInitOnce();
  multi_ = curl_multi_init();
  engine.AddSystem(this);
}

HttpClient::~HttpClient() {
  // Leaves the frame loop first; the transfers must then be gone before the multi handle they are
  // attached to is cleaned up.
  engine_.RemoveSystem(this);
  CancelAll();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient* HttpClient::Of(const Engine& engine) { return engine.FindSystem<HttpClient>(); }

// Percent-encodes names and values byte by byte and joins them as name=value pairs. Letters,
// digits and - _ . ~ stay as they are; a space becomes %20, not a plus sign, and each byte of a
// UTF-8 character gets its own escape.
std::string HttpClient::EncodeForm(const HttpFormFields& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    for (const std::string* part : {&name, &value}) {
      for (const unsigned char c : *part) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
          out.push_back(static_cast<char>(c));
        } else {
          out.push_back('%');
          // High four bits first: byte 0xE9 gives E, then 9.
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        }
      }
      // Compares addresses, not text, so a value equal to its name doesn't get a second equals
      // sign.
      if (part == &name) out.push_back('=');
    }
  }
  return out;
}

// Builds a request that has already failed, with no transfer behind it, so callers can treat it
// like any other failure.
HttpRequestPtr HttpClient::Offline(const std::string& url, HttpRequest::Kind kind) {
  auto request = std::make_shared<HttpRequest>();
  request->kind_ = kind;
  request->url_ = url;
  request->state_ = HttpRequest::State::Failed;
  request->error_ = "offline";
  return request;
}

HttpRequestPtr HttpClient::PostForm(const std::string& url, const HttpFormFields& fields) {
  const std::string body = EncodeForm(fields);
  return Start(HttpRequest::Kind::Form, url, &body);
}

HttpRequestPtr HttpClient::GetText(const std::string& url) { return Start(HttpRequest::Kind::Text, url, nullptr); }

HttpRequestPtr HttpClient::GetImage(const std::string& url) { return Start(HttpRequest::Kind::Image, url, nullptr); }

// Always returns a request, never null: if the transfer can't be set up, the request comes back
// already Failed with its reason. Otherwise nothing is received until Poll runs.
HttpRequestPtr HttpClient::Start(HttpRequest::Kind kind, const std::string& url, const std::string* form) {
  auto t = std::make_unique<Transfer>();
  t->request = std::make_shared<HttpRequest>();
  t->request->kind_ = kind;
  t->request->url_ = url;
  // Remembered now, because Poll compares it with the scene active later.
  t->scene = engine_.world().activeSceneName();
  t->cap = kind == HttpRequest::Kind::Image ? options_.maxImageBytes : options_.maxTextBytes;
  t->started = std::chrono::steady_clock::now();
  t->easy = curl_easy_init();
  // A second reference, kept because t is moved into the list or destroyed before the return.
  HttpRequestPtr request = t->request;
  if (!t->easy || !multi_) {
    End(*t, HttpRequest::State::Failed, "no transfer handle");
    if (t->easy) curl_easy_cleanup(t->easy);
    return request;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  // Only the web: no file://, no other scheme, on the first request or any redirect.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caBundle.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caBundle.c_str());
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  // Lets curl refuse an answer whose announced length is over the cap; WriteBody counts the bytes
  // that really arrive.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  // Keeps libcurl from using signals for its timeouts, which don't mix well with threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Zelvoran");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClient::WriteBody);
  // The raw pointer stays good when transfers_ grows, as the vector moves only the unique_ptr and
  // not the Transfer.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (form) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
    // Copies the form, whose string lives only until PostForm returns. The size has to be set
    // before this call, since curl uses it to know how much to copy.
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form->c_str());
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    End(*t, HttpRequest::State::Failed, "transfer not started");
    curl_easy_cleanup(e);
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

// Cancels stale requests, lets curl do whatever it can without waiting, then settles the finished
// ones. A request therefore changes state here, in Start or in a cancel call, not in the
// background.
void HttpClient::Poll() {
  if (transfers_.empty()) return;
  // Requests nobody waits for any more, or asked for by a scene that has gone, stop here.
  const std::string& scene = engine_.world().activeSceneName();
  // Goes backwards so that Remove shifts only entries already visited.
  for (size_t i = transfers_.size(); i-- > 0;) {
    Transfer& t = *transfers_[i];
    // A count of 1 means the transfer holds the last reference. Callers must keep their pointer
    // for as long as they want the download.
    if (t.request.use_count() == 1 || t.scene != scene) {
      End(t, HttpRequest::State::Cancelled, t.scene != scene ? "scene changed" : "abandoned");
      Remove(i);
    }
  }
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [&](const std::unique_ptr<Transfer>& t) { return t->easy == msg->easy_handle; });
    if (it == transfers_.end()) continue;
    // Read before Remove, which frees the curl handle and with it the message.
    const int code = static_cast<int>(msg->data.result);
    Finish(**it, code);
    Remove(static_cast<size_t>(it - transfers_.begin()));
  }
}

// Turns curl's result into the request's final state. Failures at the transfer level drop the
// partial body, so a failed request doesn't expose half an answer.
void HttpClient::Finish(Transfer& t, int curlCode) {
  HttpRequest& r = *t.request;
  // Comes before the general error check: stopping in WriteBody shows up as a plain write error,
  // which would hide the real reason.
  if (t.overflow || curlCode == CURLE_FILESIZE_EXCEEDED) {
    r.body_.clear();
    End(t, HttpRequest::State::Failed, "answer larger than " + std::to_string(t.cap) + " bytes");
    return;
  }
  if (curlCode != CURLE_OK) {
    r.body_.clear();
    End(t, HttpRequest::State::Failed, curl_easy_strerror(static_cast<CURLcode>(curlCode)));
    return;
  }
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status_);
  if (r.kind_ == HttpRequest::Kind::Image) {
    // The picture type is judged by the first bytes of the body, not by the address or the
    // headers, and only status 200 is decoded.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(r.body_.data()), r.body_.size());
    std::string error = "not a PNG or JPEG picture";
    const DecodeLimits& limits = options_.pictureLimits;
    const bool decoded =
        r.status_ == 200 && ((LooksLikePng(bytes) && DecodePng(bytes, &r.picture_, &error, limits)) ||
                             (LooksLikeJpeg(bytes) && DecodeJpeg(bytes, &r.picture_, &error, limits)));
    if (!decoded) {
      // Clears whatever a failed decode may have left behind.
      r.picture_ = {};
      r.body_.clear();
      End(t, HttpRequest::State::Failed, r.status_ == 200 ? error : "status " + std::to_string(r.status_));
      return;
    }
  }
  // Text and form requests end as Done with whatever status the server sent, 404 included, so the
  // caller has to look at the status.
  End(t, HttpRequest::State::Done, {});
}

// Sets the outcome and logs it, but leaves the curl handle and the list alone; callers clean up
// afterwards.
void HttpClient::End(Transfer& t, HttpRequest::State state, const std::string& error) {
  HttpRequest& r = *t.request;
  r.state_ = state;
  r.error_ = error;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t.started).count();
  std::string outcome = state == HttpRequest::State::Done
                            ? std::to_string(r.status_) + ", " + std::to_string(r.body_.size()) + " bytes"
                            : (state == HttpRequest::State::Cancelled ? "cancelled (" : "failed (") + error + ")";
  Log(std::string("http ") + MethodName(r.kind_) + " " + LoggedAddress(r.url_) + ": " + outcome + ", " +
      std::to_string(ms) + " ms");
}

void HttpClient::Remove(size_t index) {
  Transfer& t = *transfers_[index];
  if (t.easy) {
    // libcurl wants an easy handle detached from its multi handle before it is cleaned up.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
  }
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Does nothing for a request that has already ended, as its transfer is no longer in the list.
void HttpClient::Cancel(const HttpRequestPtr& request) {
  for (size_t i = 0; i < transfers_.size(); ++i)
    if (transfers_[i]->request == request) {
      End(*transfers_[i], HttpRequest::State::Cancelled, "cancelled");
      Remove(i);
      return;
    }
}

void HttpClient::CancelAll() {
  while (!transfers_.empty()) {
    End(*transfers_.back(), HttpRequest::State::Cancelled, "cancelled");
    // Taking the last entry each time means no others have to shift.
    Remove(transfers_.size() - 1);
  }
}

}  // namespace zv
