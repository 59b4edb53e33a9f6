#pragma once
// The menu's the invitation prompt: the game's social page, where the player invites friends.
#include "core/menu_prompt.h"

namespace zv {

class MessageInviteFB final : public MenuPrompt {
 public:
  void ButtonInviteClick() { ButtonActionClick(); }

 protected:
  Texts Words() const override;
  void Act() override;
};

}  // namespace zv
