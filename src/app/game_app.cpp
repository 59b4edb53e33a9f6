#include "app/game_app.h"

#include <cstdio>
#include <fstream>

#include "app/scenes.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/device/data_directory.h"
#include "platform/device/device.h"
#include "platform/device/device_id.h"
#include "platform/device/env_lookup.h"
#include "platform/device/manual_clock.h"
#include "platform/device/random.h"
#include "platform/device/screen.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"

namespace zv::app {

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  Trace::Close();
  Device::SetClock(nullptr);
  // Systems go before the engine they serve.
  audio_.reset();
  animation_.reset();
  engine_.reset();
}

bool GameApp::Prepare(std::string* error) {
  // The dump may go to standard output; development lines must not mix into it.
  if (options_.dumpPath == "/dev/stdout" || options_.dumpPath == "-") SetLogQuiet(true);
  if (!options_.tracePath.empty() && !Trace::Open(options_.tracePath, error)) return false;

  if (!PrepareDevice(error)) return false;

  engine_ = std::make_unique<Engine>();
  animation_ = std::make_unique<AnimationSystem>(*engine_);
  engine_->AddSystem(animation_.get());
  audio_ = std::make_unique<AudioSystem>(*engine_, options_.headless ? AudioBackend::Headless : AudioBackend::Device);
  engine_->AddSystem(audio_.get());

  RegisterScenes(engine_->world());
  if (!engine_->world().HasScene(options_.scene)) {
    *error = "no scene named '" + options_.scene + "'";
    return false;
  }
  engine_->world().LoadScene(options_.scene);
  StateDump::Register("engine", [this] {
    const Time& t = engine_->time();
    return nlohmann::json{{"frame", t.frameCount()},
                          {"time", t.timeExact()},
                          {"unscaledTime", t.unscaledTimeExact()},
                          {"timeScale", t.timeScale()},
                          {"scene", engine_->world().activeSceneName()},
                          {"objects", engine_->world().ObjectCount()}};
  });
  return true;
}

bool GameApp::PrepareDevice(std::string* error) {
  if (!options_.clock.empty()) {
    auto parsed = ManualClock::FromText(options_.clock);
    if (!parsed.ok) {
      *error = "--clock: " + parsed.error;
      return false;
    }
    fixedClock_ = std::make_unique<ManualClock>(parsed.clock);
    Device::SetClock(fixedClock_.get());
  }
  const auto dir = DataDirectory::Prepare(options_.dataDir, ProcessEnvironment());
  if (!dir.ok()) {
    *error = "data directory: " + dir.error;
    return false;
  }
  const auto id = DeviceId::LoadOrCreate(dir.path);
  if (!id.error.empty()) Log("device id not stored: " + id.error);
  Device::Set(dir.path, id.id);
  Random::Global().Seed(options_.seed);
  Screen::Set(options_.width, options_.height, 0);
  return true;
}

int GameApp::Run() {
  std::string error;
  if (!Prepare(&error)) {
    std::fprintf(stderr, "zelvoran: %s\n", error.c_str());
    return 2;
  }
  return RunHeadless();
}

int GameApp::RunHeadless() {
  const int64_t frames = options_.FrameBudget();
  for (int64_t i = 0; i < frames; ++i) {
    engine_->Frame(options_.dt);
    if (fixedClock_) fixedClock_->Advance(options_.dt);
  }
  Trace::Close();
  std::string error;
  if (!WriteDump(&error)) {
    std::fprintf(stderr, "zelvoran: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

bool GameApp::WriteDump(std::string* error) const {
  if (options_.dumpPath.empty()) return true;
  const std::string text = StateDump::Collect().dump(2) + "\n";
  if (options_.dumpPath == "-" || options_.dumpPath == "/dev/stdout") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  std::ofstream out(options_.dumpPath, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    *error = "cannot write dump file " + options_.dumpPath;
    return false;
  }
  return true;
}

}  // namespace zv::app
