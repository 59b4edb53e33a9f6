/*
 * Calls the installed hook when there is one and otherwise runs the fallback.
 */
#include "world/world_seams.h"

#include "core/modules.h"
#include "platform/audio/audio_source.h"

namespace zv {

float WorldSeams::GroundNear(GameObject& hero) {
  if (groundNear) return groundNear(hero);
  return hero.transform()->position().y;
}

void WorldSeams::ShowMessageBonusRoad(int kind) {
  if (showMessageBonusRoad) showMessageBonusRoad(kind);
}

void WorldSeams::PlayAudioClipFree(const AudioClip::Ptr& clip, bool typeCoin) {
  if (playAudioClipFree) {
    playAudioClipFree(clip, typeCoin);
    return;
  }
  if (!clip || Modules::volumeAction < 1) return;
  // Null entries and busy players are skipped. When none is idle the clip is dropped, so a playing
  // sound is not cut off.
  for (const Ref<AudioSource>& ref : Modules::audioSource) {
    AudioSource* source = ref.get();
    if (!source || source->isPlaying()) continue;
    source->SetClip(clip);
    source->SetPitch(1.0f);
    source->Play();
    return;
  }
}

}  // namespace zv
