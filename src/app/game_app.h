#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/launch_options.h"

namespace zv {
class ADSController;
class HouseAdvertService;
class SystemdReminderScheduler;
class FfmpegGameplayVideo;
class Engine;
class AnimationSystem;
class AudioSystem;
class HttpClient;
class PhysicsWorld;
class Renderer;
class Input;
class EventSystem;
class ScriptedInputPlayer;
class SdlInput;
class UiRenderer;
class Window;
class ManualClock;
}  // namespace zv

namespace zv::app {

class LocalisedSponsorVideo;
class PerfRecorder;
class SoakChecker;

// One launch of the game: the engine with its systems, the scenes, and the loop that drives
// them (a fixed frame time headless, the real clock in the window).
class GameApp {
 public:
  explicit GameApp(LaunchOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Exit code of the process.
  int Run();

 private:
  bool Prepare(std::string* error);
  bool PrepareDevice(std::string* error);
  bool OpenDisplay(std::string* error);
  bool PrepareInput(std::string* error);
  void PrepareRecording();
  int RunHeadless();
  int RunWindow();
  int PrintSave();
  void BeforeFrame();
  void AfterFrame();
  bool SaveScreenshot(std::string* error);
  bool SavePicture(const std::string& path, std::string* error);
  // The next picture of a --screenshot-every series, once its time has come.
  bool SaveSeriesPicture(std::string* error);
  int Finish();
  // The window's size and full-screen state for the next launch.
  static std::filesystem::path PlacementFile();
  void SavePlacement() const;
  bool WriteDump(std::string* error) const;

  LaunchOptions options_;
  std::unique_ptr<ManualClock> fixedClock_;  // --clock: the date moves with unscaled time
  double nextSeriesPicture_ = 0;  // unscaled time of the next --screenshot-every picture
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<HttpClient> http_;  // the score server and picture downloads
  std::unique_ptr<Window> window_;  // null in a headless run without pictures
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<ScriptedInputPlayer> script_;  // --input
  std::unique_ptr<SdlInput> sdlInput_;          // the window's mouse, touches and keys
  std::unique_ptr<SoakChecker> soak_;           // --soak-check
  std::unique_ptr<PerfRecorder> perf_;          // --perf
  std::unique_ptr<LocalisedSponsorVideo> video_;  // plays the rewarded videos
  std::unique_ptr<HouseAdvertService> adverts_;   // the desktop's advertising service
  std::unique_ptr<ADSController> ads_;            // the game's adverts and its rewarded video
  std::unique_ptr<SystemdReminderScheduler> reminders_;  // the window's return reminder
  std::unique_ptr<FfmpegGameplayVideo> recording_;       // records runs wherever frames are drawn
};

}  // namespace zv::app
