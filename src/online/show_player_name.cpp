/*
 * Copies the display name into the label, writing only when they differ.
 */
#include "online/show_player_name.h"

#include "core/modules.h"
#include "platform/ui/text.h"

namespace zv {

void ShowPlayerName::Follow() {
  if (Text* t = text.get(); t && t->text != Modules::fbName) t->text = Modules::fbName;
}

}  // namespace zv
