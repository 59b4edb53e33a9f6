#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/localised_sponsor_video.h"
#include "app/perf/perf_recorder.h"
#include "app/scenes.h"
#include "app/scenes/main_game_world.h"
#include "app/soak/saved_record.h"
#include "app/soak/soak_checker.h"
#include "autopilot/autopilot_options.h"
#include "core/deployment_settings.h"
#include "core/load_data_game.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "online/send_view_enemy.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/device/data_directory.h"
#include "platform/device/device.h"
#include "platform/device/env_lookup.h"
#include "platform/device/geoclue_location_service.h"
#include "platform/device/manual_clock.h"
#include "platform/device/random.h"
#include "platform/device/screen.h"
#include "platform/device/url_opener.h"
#include "platform/image/png_codec.h"
#include "platform/storage/read_file.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/input/scripted_input_player.h"
#include "platform/input/sdl_input.h"
#include "platform/render/texture_library.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_sprites.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "platform/window/window_placement.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/services/house_advert_service.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/systemd_reminder_scheduler.h"
#include "platform/video/ffmpeg_gameplay_video.h"
#include "platform/video/video_folder.h"
#include "platform/device/folder_opener.h"
#include "services/ads_controller.h"
#include "app/localised_house_adverts.h"
#include "platform/net/http_client.h"
#include "platform/loop/engine.h"
#include "progression/device_id_keeper.h"
#include "progression/effect_level.h"
#include "progression/save_load_data.h"

namespace zv::app {

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  Trace::Close();
  Device::SetClock(nullptr);
  RewardedVideo::Install(nullptr);
  ReminderScheduler::Install(nullptr);
  perf_.reset();
  soak_.reset();
  // The scene goes first: its components hold parts of the systems (the autopilot's finger
  // is a source of input). Then the systems, before the engine they serve, the renderer before
  // its window.
  if (engine_) engine_->world().Shutdown();
  // A recording still running is finished while GL, which holds its last picture, is there.
  GameplayVideo::Install(nullptr);
  recording_.reset();
  LocationService::Set(nullptr);  // after the scene: the country's routine may hold it
  sdlInput_.reset();
  script_.reset();
  events_.reset();
  input_.reset();
  ui_.reset();
  renderer_.reset();
  window_.reset();
  http_.reset();
  audio_.reset();
  animation_.reset();
  physics_.reset();
  engine_.reset();
  // After the world: a sponsor screen or advert still showing answers as it goes.
  ads_.reset();
  adverts_.reset();
  video_.reset();
}

bool GameApp::Prepare(std::string* error) {
  // The dump may go to standard output; development lines must not mix into it.
  if (options_.dumpPath == "/dev/stdout" || options_.dumpPath == "-") SetLogQuiet(true);
  if (!options_.tracePath.empty() && !Trace::Open(options_.tracePath, error)) return false;

  if (!PrepareDevice(error)) return false;
  // An explicit --config must exist; the data directory's own file is optional.
  if (!options_.configFile.empty() && !std::filesystem::exists(options_.configFile)) {
    *error = "--config: no file " + options_.configFile;
    return false;
  }
  const auto deployment = DeploymentSettings::LoadFile(
      options_.configFile.empty() ? Device::DataDir() / "zelvoran.toml" : std::filesystem::path(options_.configFile));
  if (!deployment.ok()) {
    *error = deployment.error;
    return false;
  }
  Modules::ApplyDeploymentSettings(deployment.settings);
  RegisterModulesDump();

  engine_ = std::make_unique<Engine>();
  video_ = std::make_unique<LocalisedSponsorVideo>();
  adverts_ = std::make_unique<HouseAdvertService>(*video_, LocalisedHouseAdverts());
  ads_ = std::make_unique<ADSController>(*adverts_);
  engine_->AddSystem(adverts_.get());
  engine_->AddSystem(ads_.get());
  RewardedVideo::Install(ads_.get());
  if (!OpenDisplay(error) || !PrepareInput(error)) return false;
  physics_ = std::make_unique<PhysicsWorld>(*engine_);
  animation_ = std::make_unique<AnimationSystem>(*engine_);
  audio_ = std::make_unique<AudioSystem>(*engine_, options_.headless ? AudioBackend::Headless : AudioBackend::Device);
  engine_->AddSystem(audio_.get());
  http_ = std::make_unique<HttpClient>(*engine_);

  // The harness opens no browser and schedules no reminder (both only go to the trace), and
  // asks no location: its country is the language's.
  if (options_.headless) UrlOpener::program.clear();
  if (options_.headless) FolderOpener::program.clear();
  PrepareRecording();
  if (!options_.headless) {
    reminders_ = std::make_unique<SystemdReminderScheduler>();
    ReminderScheduler::Install(reminders_.get());
    // The player's country from where the device is: GeoClue asks the desktop's permission.
    LocationService::Set(std::make_shared<GeoClueLocationService>());
  }
  AutopilotOptions::autoplay = options_.autoplay;
  AutopilotOptions::race = options_.race;
  SendViewEnemy::offered = options_.liveViewMessages;
  AutopilotOptions::menuDemo = !options_.headless;
  RegisterScenes(engine_->world());
  SetStartRoute(options_.route);
  if (!engine_->world().HasScene(options_.scene)) {
    *error = "no scene named '" + options_.scene + "'";
    return false;
  }
  // The loading scene reads the save record and applies the flag after it; a scene started
  // directly never reads the record, so the flag is applied to the defaults here as well. A
  // chosen route has no tutorial loop to start from.
  const bool noTutorial = options_.noTutorial || !options_.route.empty();
  LoadDataGame::skipTutorial = noTutorial;
  EffectLevel::forced = options_.effects.empty() ? -1
                        : options_.effects == "high" ? EffectLevel::High
                        : options_.effects == "medium" ? EffectLevel::Medium
                                                       : EffectLevel::Low;
  if (noTutorial) Modules::gameGuide = "NO";
  engine_->world().LoadScene(options_.scene);
  if (options_.soakCheck) soak_ = std::make_unique<SoakChecker>(*engine_);
  if (options_.perf) perf_ = std::make_unique<PerfRecorder>(*engine_);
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

void GameApp::PrepareRecording() {
  // Runs can be recorded wherever the game draws pictures: the window, or --screenshot.
  if (!renderer_->hasPictures()) return;
  recording_ = std::make_unique<FfmpegGameplayVideo>(*engine_, *renderer_, audio_.get(),
                                                     VideoFolder::Candidates(ProcessEnvironment(), Device::DataDir()));
  GameplayVideo::Install(recording_.get());
  StateDump::Register("recording", [this] {
    const RecordingStats s = recording_->stats();
    return nlohmann::json{{"ready", recording_->Ready()},
                          {"problem", recording_->problem()},
                          {"format", recording_->format() ? recording_->format()->Describe() : ""},
                          {"recording", recording_->IsRecording()},
                          {"paused", recording_->IsPaused()},
                          {"file", recording_->file().string()},
                          {"finished", recording_->HasFinishedFile()},
                          {"framesEncoded", s.framesEncoded},
                          {"framesDropped", s.framesDropped}};
  });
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
  // A look at the save (--print-save) writes nothing: no directory, no new id, no commit.
  const bool mayWrite = !options_.printSave;
  SaveLoadData::OpenReadOnly(!mayWrite);
  const auto dir = mayWrite ? DataDirectory::Prepare(options_.dataDir, ProcessEnvironment())
                            : DataDirectory::Locate(options_.dataDir, ProcessEnvironment());
  if (!dir.ok()) {
    *error = "data directory: " + dir.error;
    return false;
  }
  Device::Set(dir.path, {});
  Device::Set(dir.path, DeviceIdKeeper::Settle(dir.path, mayWrite));
  Random::Global().Seed(options_.RandomSeed());
  Screen::Set(options_.width, options_.height, 0);
  return true;
}

bool GameApp::OpenDisplay(std::string* error) {
  const bool pictures = !options_.headless || !options_.screenshotPath.empty();
  RendererOptions ro;
  ro.screenWidth = options_.width;
  ro.screenHeight = options_.height;
  if (pictures) {
    window_ = std::make_unique<Window>();
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.offscreen = options_.headless;  // pictures without any display
    wo.vsync = !options_.headless;
    // A desktop window opens as the player left it, unless a size is asked for.
    if (!options_.headless)
      if (auto placement = WindowPlacement::Load(PlacementFile())) {
        if (!options_.sizeGiven) {
          wo.width = placement->width;
          wo.height = placement->height;
        }
        wo.fullscreen = placement->fullscreen;
      }
    if (!window_->Open(wo)) {
      *error = "cannot open the game's window: " + window_->error();
      return false;
    }
    ro.backend = RenderBackendKind::Gles;
    ro.window = window_.get();
    ro.autoPresent = options_.headless ? false : true;
  } else {
    ro.backend = RenderBackendKind::Headless;
    ro.countOnDemand = true;  // only the dump reads the counts
  }
  renderer_ = std::make_unique<Renderer>(*engine_, ro);
  if (pictures && !renderer_->hasPictures()) {
    *error = "no OpenGL ES 3 renderer: " + renderer_->backendError();
    return false;
  }
  engine_->AddSystem(renderer_.get());
  StateDump::Register("render", [this] {
    const RenderStats& st = renderer_->stats();
    return nlohmann::json{{"backend", renderer_->backendName()}, {"software", renderer_->rasterisesInSoftware()},
                          {"drawCalls", st.drawCalls},
                          {"triangles", st.triangles},           {"instancedDraws", st.instancedDraws},
                          {"renderersDrawn", st.renderersDrawn}, {"renderersCulled", st.renderersCulled}};
  });
  RegisterBuiltInSprites(TextureLibrary::Global());
  ui_ = std::make_unique<UiRenderer>(*engine_, *renderer_);
  return true;
}

bool GameApp::PrepareInput(std::string* error) {
  const glm::ivec2 screen = renderer_->screenSize();
  input_ = std::make_unique<Input>(*engine_, screen.x, screen.y);
  events_ = std::make_unique<EventSystem>(*engine_, *input_);
  if (window_ && !options_.headless) {
    sdlInput_ = std::make_unique<SdlInput>(*engine_, *input_, *window_);
    window_->SetEventListener([this](const SDL_Event& e) { sdlInput_->Handle(e); });
    window_->SetFocusListener([this](bool focused) {
      for (PageMainGame* page : engine_->world().FindObjectsOfType<PageMainGame>()) page->OnApplicationFocus(focused);
    });
  }
  if (options_.inputScript.empty()) return true;
  std::string text;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(options_.inputScript, &bytes, error, 64u << 20)) {
    *error = "input script " + options_.inputScript + ": " + *error;
    return false;
  }
  text.assign(bytes.begin(), bytes.end());
  std::string parseError;
  std::optional<InputScript> script = InputScript::Parse(text, parseError);
  if (!script) {
    *error = "input script " + options_.inputScript + ": " + parseError;
    return false;
  }
  script_ = std::make_unique<ScriptedInputPlayer>(*input_, std::move(*script),
                                                  [this](const std::string& path) { return events_->ClickPath(path); });
  return true;
}

int GameApp::Run() {
  std::string error;
  if (options_.printSave) {
    // Only the device is needed to read the record: no scene, window or sound.
    if (!PrepareDevice(&error)) {
      std::fprintf(stderr, "zelvoran: %s\n", error.c_str());
      return 2;
    }
    return PrintSave();
  }
  if (!Prepare(&error)) {
    std::fprintf(stderr, "zelvoran: %s\n", error.c_str());
    return 2;
  }
  return options_.headless ? RunHeadless() : RunWindow();
}

int GameApp::PrintSave() {
  // The store as it is on disk; the record as the next start reads it. The store was opened
  // read-only, so what the load changes (the day marker, a new id) stays in memory.
  SaveLoadData::SetKeyFromDeviceId(Device::Id());
  nlohmann::json store = StoreContents();
  Modules::LoadDataSave();
  const nlohmann::json out = {{"record", SavedRecord()}, {"store", std::move(store)}};
  const std::string text = out.dump(2) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

void GameApp::BeforeFrame() {
  // Smooth edges cost the software renderer most; they follow the player's effects level.
  static constexpr int kSamplesByEffectLevel[] = {4, 2, 1};  // High, Medium, Low
  RenderSettings::Active().multisample = kSamplesByEffectLevel[std::clamp(Modules::reducedEffect, 0, 2)];
}

void GameApp::AfterFrame() {
  if (soak_) soak_->AfterFrame();
}

int GameApp::RunHeadless() {
  const int64_t frames = options_.FrameBudget();
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < frames; ++i) {
    // Two headless games racing each other must see the same seconds pass.
    if (options_.realtime)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(static_cast<double>(i) * options_.dt)));
    BeforeFrame();
    engine_->Frame(options_.dt);
    AfterFrame();
    if (fixedClock_) fixedClock_->Advance(options_.dt);
    std::string error;
    if (!SaveSeriesPicture(&error)) {
      std::fprintf(stderr, "zelvoran: %s\n", error.c_str());
      return 1;
    }
    if (engine_->QuitRequested()) break;
  }
  return Finish();
}

int GameApp::RunWindow() {
  const int64_t budget = options_.FrameBudget();
  uint64_t last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int64_t i = 0; budget < 0 || i < budget; ++i) {
    if (!window_->PumpEvents()) break;
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    Screen::Set(window_->drawableWidth(), window_->drawableHeight(), 0);
    renderer_->SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    BeforeFrame();
    engine_->Frame(dt);
    AfterFrame();
    if (engine_->QuitRequested()) break;
  }
  return Finish();
}

std::filesystem::path GameApp::PlacementFile() { return Device::DataDir() / "window.json"; }

void GameApp::SavePlacement() const {
  if (!window_ || options_.headless) return;
  WindowPlacement placement;
  placement.width = window_->windowedWidth();
  placement.height = window_->windowedHeight();
  placement.fullscreen = window_->isFullscreen();
  if (!placement.Save(PlacementFile())) Log("window size not kept: cannot write " + PlacementFile().string());
}

int GameApp::Finish() {
  SavePlacement();
  // Closing the game ends a recording as its stop button would: the file is finished.
  if (recording_) {
    if (recording_->IsRecording()) recording_->Stop();
    recording_->AwaitFinishedFile();
  }
  if (script_) {
    for (const std::string& w : script_->warnings()) {
      Log("input script: " + w);
      Trace::Event("input-warning", {{"message", w}});
    }
  }
  Trace::Close();
  std::string error;
  if (!SaveScreenshot(&error) || !WriteDump(&error)) {
    std::fprintf(stderr, "zelvoran: %s\n", error.c_str());
    return 1;
  }
  if (soak_ && soak_->failureCount() > 0) {
    std::fprintf(stderr, "zelvoran: %d soak check failures (see the 'soak' dump section)\n", soak_->failureCount());
    return 3;
  }
  return 0;
}

bool GameApp::SaveScreenshot(std::string* error) {
  if (options_.screenshotPath.empty()) return true;
  // A window has presented its last frame; draw it once more into the back buffer to read.
  if (!options_.headless) renderer_->RenderFrame();
  return SavePicture(options_.screenshotPath, error);
}

bool GameApp::SaveSeriesPicture(std::string* error) {
  if (options_.screenshotEvery <= 0) return true;
  const double now = engine_->time().unscaledTimeExact();
  if (now + 1e-9 < nextSeriesPicture_) return true;
  nextSeriesPicture_ += options_.screenshotEvery;
  // shot.png at 12.5 s: shot-0012.50.png, so the series sorts by time.
  std::filesystem::path path(options_.screenshotPath);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%07.2f", now);
  path.replace_filename(path.stem().string() + stamp + path.extension().string());
  return SavePicture(path.string(), error);
}

bool GameApp::SavePicture(const std::string& path, std::string* error) {
  Picture shot;
  const glm::ivec2 size = renderer_->screenSize();
  shot.width = size.x;
  shot.height = size.y;
  shot.pixels = renderer_->ReadScreen();
  if (shot.pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
    *error = "could not read the last frame back for the screenshot";
    return false;
  }
  return SavePngFile(shot, path, error);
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
