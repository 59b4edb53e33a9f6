#include "core/message_share_fb.h"

#include "core/modules.h"

namespace zv {

MenuPrompt::Texts MessageShareFB::Words() const {
  return {&AllLanguages::menuShare, &AllLanguages::menuNoteShare, &AllLanguages::menuButtonShare};
}

// Sharing happens on the social page; nothing here grants the reward hero.
void MessageShareFB::Act() { OpenAddress(Modules::linkShortFB); }

}  // namespace zv
