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
  return true;
}

bool Recorder::PauseRecord() {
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
  StopRecord();
  if (!video().HasFinishedFile()) return false;
  video().Share(AllLanguages::Get(AllLanguages::notifiTitle, Modules::indexLanguage),
                std::llround(Modules::totalScore));
  return true;
}

}  // namespace zv
