/*
 * Holds the one installed gameplay-video service and answers with a recorder that does nothing
 * while there is none, so callers need no null check.
 */
#include "platform/services/gameplay_video.h"

namespace zv {
namespace {

class NoRecorder final : public GameplayVideo {
 public:
  bool Ready() const override { return false; }
  void Start() override {}
  void Pause() override {}
  void Resume() override {}
  void Stop() override {}
  bool IsRecording() const override { return false; }
  bool IsPaused() const override { return false; }
  bool HasFinishedFile() const override { return false; }
  void Share(const std::string&, long long) override {}
};

// Not owned: it must outlive its use, or be replaced by installing another or null.
GameplayVideo* installed = nullptr;

}  // namespace

GameplayVideo& GameplayVideo::Current() {
  static NoRecorder none;
  return installed ? *installed : none;
}

void GameplayVideo::Install(GameplayVideo* video) { installed = video; }

}  // namespace zv
