/*
 * Puts a single okay button on a full-size node, routes its click to MessageResultOnline and
 * leaves the box hidden in page.resultOnlineBox.
 */
#include "app/scenes/main_game_result_online.h"

#include "app/scenes/main_game_ui.h"
#include "core/page_main_game.h"
#include "online/message_result_online.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zv::app {

using namespace ui;

void BuildResultOnlineDialog(World& world, PageMainGame& page, Transform* dialogs) {
  // No dim, no card: the verdict and the pose above stay in view.
  GameObject* box = Fill(world, "ResultOnline", dialogs);
  Text* caption = nullptr;
  Button* okay = WideButton(world, "ButtonOkay", box->transform(), {0.5f, 0.0f}, {260, 70}, {0, 90}, kGreen, &caption);
  auto* dialog = box->AddComponent<MessageResultOnline>();
  dialog->textButOkay = caption;
  // The listener keeps a Ref and tests it on each click, so a click after the dialog is gone does
  // nothing.
  Ref<MessageResultOnline> ref = dialog;
  okay->onClick.AddListener([ref] {
    if (MessageResultOnline* d = ref.get()) d->ButtonOkayClick();
  });
  box->SetActive(false);
  page.resultOnlineBox = box;
}

}  // namespace zv::app
