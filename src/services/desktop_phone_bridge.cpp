#include "services/desktop_phone_bridge.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "services/exit_game_dialog.h"

namespace zv {
namespace {
// The open dialog, so a second back key does not stack another one.
Ref<ExitGameDialog> g_dialog;
}  // namespace

void DesktopPhoneBridge::ShowADS(const std::string& placement) {
  // Nothing comes back: no offer is ever made here, so nobody waits for a reward.
  Log("bridge: no adverts on this device, placement " + placement);
}

void DesktopPhoneBridge::ExitGame(const std::string&) {
  if (!Engine::HasCurrent() || g_dialog) return;
  g_dialog = ExitGameDialog::Open(Engine::Current().world());
}

}  // namespace zv
