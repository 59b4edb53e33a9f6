#pragma once
// A gameplay-video service: it records what the player sees into a video file, with pause and
// resume, and hands a finished file to the device's sharing. A phone port fills it with its
// vendor's service; without one nothing can be recorded.
#include <string>

namespace zv {

class GameplayVideo {
 public:
  virtual ~GameplayVideo() = default;

  virtual bool Ready() const = 0;  // recording can start
  virtual void Start() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Ends the recording; the file counts only once the service reports it finished.
  virtual void Stop() = 0;
  virtual bool IsRecording() const = 0;
  virtual bool IsPaused() const = 0;
  // A whole video file of the last recording exists.
  virtual bool HasFinishedFile() const = 0;
  // After Stop: waits until the file is finished (or has failed), for a share that follows.
  virtual void AwaitFinishedFile() {}
  // Offers the last finished file to the device's sharing, named and scored.
  virtual void Share(const std::string& name, long long score) = 0;

  // The service in use: the installed one; without one, never ready.
  static GameplayVideo& Current();
  static void Install(GameplayVideo* video);
};

}  // namespace zv
