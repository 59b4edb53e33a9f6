#pragma once
// An engine with the game's web client, a device of its own in a temporary directory, and the
// score links pointed at a server the test starts: the real score server binary, or a small
// HTTP server of the test's own for answers the real one never gives.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "../missions/score_server_process.h"
#include "../platform/storage/temp_dir.h"
#include "core/deployment_settings.h"
#include "core/modules.h"
#include "online/score_uploader.h"
#include "platform/device/device.h"
#include "platform/loop/engine.h"
#include "platform/net/http_client.h"
#include "progression/save_load_data.h"

namespace zv::test {

inline constexpr const char* kDeviceId = "5c0ffee0123456789abcdef012345678";

// A loopback server that answers each script with a set text and keeps every form it got.
class ScriptServer {
 public:
  ScriptServer() {
    web_.Post(R"(/(\w+)\.php)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string script = req.matches[1];
      std::string answer;
      {
        std::lock_guard lock(mutex_);
        forms_[script].push_back(req.body);
        answer = answers_[script];
      }
      const bool upload = script == "PostScoreZV";
      if (upload) maxInFlight_ = std::max(maxInFlight_.load(), ++inFlight_);
      std::this_thread::sleep_for(delay_);
      if (upload) --inFlight_;
      res.set_content(answer, "text/plain");
    });
    port_ = web_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { web_.listen_after_bind(); });
    while (!web_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptServer() {
    web_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Answer(const std::string& script, const std::string& text) {
    std::lock_guard lock(mutex_);
    answers_[script] = text;
  }
  std::vector<std::string> Forms(const std::string& script) {
    std::lock_guard lock(mutex_);
    return forms_[script];
  }
  void SetDelay(std::chrono::milliseconds d) { delay_ = d; }
  // Uploads answered at the same time, at most.
  int maxInFlight() const { return maxInFlight_; }

 private:
  httplib::Server web_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::map<std::string, std::vector<std::string>> forms_;
  std::chrono::milliseconds delay_{0};
  std::atomic<int> inFlight_{0};
  std::atomic<int> maxInFlight_{0};
};

class OnlineRig : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    ScoreUploader::Reset();
    Device::Set(dir.path(), kDeviceId);
    SaveLoadData::SetKeyFromDeviceId(kDeviceId);
    Modules::fbName = "Runner";
    client = std::make_unique<HttpClient>(engine);
    engine.Frame(kDt);
  }
  void TearDown() override {
    client.reset();  // first: the servers wait for the client's kept-alive connections
    server.reset();
    web.reset();
    ScoreUploader::Reset();
    SaveLoadData::Close();
    Device::Set({}, {});
    Modules::RestoreDefaults();
  }
  void PointAt(const std::string& base) {
    DeploymentSettings s;
    s.scoreServer = base;
    Modules::ApplyDeploymentSettings(s);
  }
  // Frames of a twentieth of a second until done() holds (or ten seconds pass).
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine.Frame(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }

  testing_support::ScoreServerProcess& StartServer() {
    server = std::make_unique<testing_support::ScoreServerProcess>(dir.path());
    EXPECT_TRUE(server->running());
    PointAt(server->base());
    return *server;
  }
  ScriptServer& StartWeb() {
    web = std::make_unique<ScriptServer>();
    PointAt(web->base());
    return *web;
  }

  static constexpr float kDt = 0.05f;
  testing_support::TempDir dir;
  Engine engine;
  std::unique_ptr<testing_support::ScoreServerProcess> server;
  std::unique_ptr<ScriptServer> web;
  std::unique_ptr<HttpClient> client;
};

}  // namespace zv::test
