/*
 * Routes the two event names to their methods and returns false for other names. Closing hides the
 * component's own object, not a separate box.
 */
#include "core/deactive_message_box.h"

#include "core/modules.h"

namespace zv {

void DeactiveMessageBox::DeactiveBox() { gameObject()->SetActive(false); }

void DeactiveMessageBox::PlayAudioShow() { Modules::PlayAudioClipFree(Modules::audioShowMessage, false); }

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
