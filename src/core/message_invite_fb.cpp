#include "core/message_invite_fb.h"

#include "core/modules.h"

namespace zv {

MenuPrompt::Texts MessageInviteFB::Words() const {
  return {&AllLanguages::menuInvite, &AllLanguages::menuNoteInvite, &AllLanguages::menuButtonInvite};
}

// Invitations are sent from the social page; nothing here pays for them.
void MessageInviteFB::Act() { OpenAddress(Modules::linkShortFB); }

}  // namespace zv
