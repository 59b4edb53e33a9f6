/*
 * Fires the opening trigger when the panel starts and destroys the panel timeRun seconds later,
 * whether or not CallClose has fired the closing in between; the close can also be requested by
 * message name.
 */
#include "core/run_effect_panel.h"

#include "platform/animation/animator.h"
#include "platform/scene/world.h"

namespace zv {

void RunEffectPanel::Start() {
  if (startOpen) Fire("TriOpen");
  Invoke("DestroyPanel", timeRun, [this] { gameObject()->world().Destroy(gameObject()); });
}

void RunEffectPanel::CallClose() { Fire("TriClose"); }

void RunEffectPanel::Fire(const char* trigger) {
  if (auto* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger(trigger);
}

bool RunEffectPanel::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "CallClose") return false;
  CallClose();
  return true;
}

}  // namespace zv
