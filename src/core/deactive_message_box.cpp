#include "core/deactive_message_box.h"

#include "core/modules.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace zv {

void DeactiveMessageBox::DeactiveBox() { gameObject()->SetActive(false); }

void DeactiveMessageBox::PlayAudioShow() {
  // Stand-in for the shared effect pool's player: the first idle player, at pitch 1.
  if (!Modules::audioShowMessage || Modules::volumeAction < 1) return;
  for (const Ref<AudioSource>& source : Modules::audioSource) {
    if (!source || source->isPlaying()) continue;
    source->SetClip(Modules::audioShowMessage);
    source->SetPitch(1.0f);
    source->Play();
    return;
  }
}

bool DeactiveMessageBox::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "DeactiveBox") {
    DeactiveBox();
    return true;
  }
  if (method == "PlayAudioShow") {
    PlayAudioShow();
    return true;
  }
  return false;
}

}  // namespace zv
