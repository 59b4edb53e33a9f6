#pragma once
// The game's side of the gameplay-video service: record, pause, resume and stop a run, and
// share the last finished recording. Every operation answers whether the service was asked;
// while the service is not ready, none is.
#include "platform/services/gameplay_video.h"

namespace zv {

class Recorder {
 public:
  static Recorder& Instance();

  bool isEnable() const { return video().Ready(); }
  // A finished recording exists that can be shared (not merely one being recorded).
  bool isAvailableVideo() const { return isEnable() && video().HasFinishedFile(); }

  bool StartRecord();
  bool PauseRecord();
  bool ResumeRecord();
  bool StopRecord();
  // Stops a recording still running first, so what is shared is a whole file.
  bool ShareRecord();

 private:
  static GameplayVideo& video() { return GameplayVideo::Current(); }
};

}  // namespace zv
