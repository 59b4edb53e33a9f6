/*
 * Holds the process-wide choice of bridge and passes the host's answers into the running engine's
 * world as messages.
 */
#include "services/phone_bridge.h"

#include "platform/loop/engine.h"
#include "services/desktop_phone_bridge.h"

namespace zv {
namespace {
PhoneBridge* g_installed = nullptr;
}

bool PhoneBridge::ReportBack(const std::string& objectName, const std::string& method, const std::string& arg) {
  // An answer can arrive while no engine is current, so this is tested before Engine::Current() is
  // used.
  if (!Engine::HasCurrent()) return false;
  GameObject* target = Engine::Current().world().Find(objectName);
  return target && target->SendMessage(method, arg);
}

PhoneBridge& PhoneBridge::Current() {
  static DesktopPhoneBridge desktop;
  return g_installed ? *g_installed : desktop;
}

void PhoneBridge::Install(PhoneBridge* bridge) { g_installed = bridge; }

}  // namespace zv
