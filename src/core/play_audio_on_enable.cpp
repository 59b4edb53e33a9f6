/*
 * Plays the bonus-text sound whenever the object is enabled, if one is set.
 */
#include "core/play_audio_on_enable.h"

#include "core/modules.h"

namespace zv {

void PlayAudioOnEnable::OnEnable() {
  if (Modules::audioBonusText) Modules::PlayAudioClipFree(Modules::audioBonusText, false);
}

}  // namespace zv
