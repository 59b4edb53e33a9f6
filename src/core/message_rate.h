#pragma once
// The menu's the rating prompt: the review page of the game; the answer is kept, so the game knows the player has rated.
#include "core/menu_prompt.h"

namespace zv {

class MessageRate final : public MenuPrompt {
 public:
  void ButtonRateClick() { ButtonActionClick(); }

 protected:
  Texts Words() const override;
  void Act() override;
};

}  // namespace zv
