#pragma once
// The menu's the share prompt: the game's social page, where the player shares it.
#include "core/menu_prompt.h"

namespace zv {

class MessageShareFB final : public MenuPrompt {
 public:
  void ButtonShareClick() { ButtonActionClick(); }

 protected:
  Texts Words() const override;
  void Act() override;
};

}  // namespace zv
