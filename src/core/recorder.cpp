/*
 * Guards each recording request by the state of the video service, which is asked afresh every
 * time instead of being kept here, so a refused call returns false.
 */
#include "core/recorder.h"

#include <cmath>

#include "core/modules.h"
#include "localisation/all_languages.h"

namespace zv {

Recorder& Recorder::Instance() {
  static Recorder recorder;
  return recorder;
}

bool Recorder::StartRecord() {
  if (!isEnable()) return false;
  video().Start();
  // A service that could not open its file says so by not recording; the button stays.
  return video().IsRecording();
}

bool Recorder::PauseRecord() {
  // A second pause is refused, and so is one without a recording.
  if (!isEnable() || !video().IsRecording() || video().IsPaused()) return false;
  video().Pause();
  return true;
}

bool Recorder::ResumeRecord() {
  if (!isEnable() || !video().IsPaused()) return false;
  video().Resume();
  return true;
}

bool Recorder::StopRecord() {
  if (!isEnable() || !(video().IsRecording() || video().IsPaused())) return false;
  video().Stop();
  return true;
}

bool Recorder::ShareRecord() {
  if (!isEnable()) return false;
  // StopRecord returns false when nothing was running, and then an earlier finished file is shared
  // without waiting.
  if (StopRecord()) video().AwaitFinishedFile();
  if (!video().HasFinishedFile()) return false;
  video().Share(AllLanguages::Get(AllLanguages::notifiTitle, Modules::indexLanguage),
                std::llround(Modules::totalScore));
  return true;
}

}  // namespace zv
