/*
 * Turns a press of the escape key into a request to quit the engine; without an Input it does
 * nothing.
 */
#include "core/quit_on_escape_or_back.h"

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace zv {

void QuitOnEscapeOrBack::Update() {
  Engine& engine = Engine::Current();
  const Input* input = Input::Of(engine);
  if (!input || !input->GetKeyDown(Key::Escape)) return;
  Log("back key: quit");
  engine.RequestQuit();
}

}  // namespace zv
