/*
 * Builds the quit prompt as a root object with its own canvas and leaves the drawing to the
 * function given to SetLook, which connects the buttons to Quit and Cancel. The look is read while
 * Open runs, so it must be set before.
 */
#include "services/exit_game_dialog.h"

#include <utility>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/desktop_phone_bridge.h"

namespace zv {
namespace {

constexpr int kSortOrder = 1000;  // above every page and dialog of the game

// Created on first use, so SetLook works however early it is called.
ExitGameDialog::Look& TheLook() {
  static ExitGameDialog::Look look;
  return look;
}

}  // namespace

void ExitGameDialog::SetLook(Look look) { TheLook() = std::move(look); }

ExitGameDialog* ExitGameDialog::Open(World& world) {
  World::LifecycleBatch batch(world);
  GameObject* root = CreateUiObject(world, DesktopPhoneBridge::kDialogName);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = kSortOrder;
  canvas->scaleMode = Canvas::ScaleMode::Expand;  // the card stays its size on a landscape window
  root->GetComponent<RectTransform>()->Stretch();
  auto* dialog = root->AddComponent<ExitGameDialog>();
  // Runs last, when the canvas, the stretched root and the dialog it wires all exist.
  if (const Look& look = TheLook()) look(world, root->transform(), *dialog);
  return dialog;
}

void ExitGameDialog::Quit() {
  Log("exit dialog: quit");
  Trace::Event("quit-request");
  // Only a request to the engine; the prompt itself is not destroyed here.
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void ExitGameDialog::Cancel() {
  Trace::Event("exit-dialog", {{"choice", "cancel"}});
  // Destroys the root object, and with it this dialog.
  gameObject()->world().Destroy(gameObject());
}

void ExitGameDialog::Update() {
  const Input* input = Input::Of(Engine::Current());
  if (input && input->GetKeyDown(Key::Escape)) Cancel();
}

}  // namespace zv
