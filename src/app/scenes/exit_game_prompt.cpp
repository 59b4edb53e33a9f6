/*
 * Builds the dialog, wires its buttons to the ExitGameDialog and opens it straight away; closing
 * and cancelling share one handler.
 */
#include "app/scenes/exit_game_prompt.h"

#include "app/scenes/main_game_ui.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/exit_game_dialog.h"

namespace zv::app {

using namespace ui;

void BuildExitGamePrompt(World& world, Transform* root, ExitGameDialog& dialog) {
  GameObject* box = BuildDialog(world, root, "Prompt", AllLanguages::menuQuitGame, AllLanguages::menuQuitAsk, kPink,
                                nullptr, {400, 290});
  Transform* card = box->transform()->Find("Card");
  // Looked up again at each press, so the handler does nothing once the reference is null.
  Ref<ExitGameDialog> self = &dialog;
  auto cancel = [self] {
    if (ExitGameDialog* d = self.get()) d->Cancel();
  };
  OnPress(CloseButtonOf(box), cancel);
  // Reused for both buttons: each caption must be localised before the next WideButton call
  // overwrites the pointer.
  Text* caption = nullptr;
  OnPress(WideButton(world, "ButtonCancel", card, {0.5f, 0.0f}, {160, 60}, {-88, 28}, {0.33f, 0.38f, 0.52f, 1},
                     &caption),
          cancel);
  Localised(caption, AllLanguages::menuCancel);
  // Offsets of -88 and 88 with widths of 160 leave a gap of 16 between the buttons.
  OnClickOf(WideButton(world, "ButtonQuit", card, {0.5f, 0.0f}, {160, 60}, {88, 28}, {0.9f, 0.3f, 0.28f, 1}, &caption),
            &dialog, &ExitGameDialog::Quit);
  Localised(caption, AllLanguages::menuQuit);
  box->SetActive(true);
  box->GetComponent<Animator>()->SetTrigger("TriOpen");
}

}  // namespace zv::app
