#include "core/load_controller.h"

#include <glm/glm.hpp>

#include "world/create_pool_terrains.h"
#include "core/modules.h"
#include "core/run_effect_panel.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace zv {
namespace {

void KeepAcrossScenes(GameObject* pool) {
  if (!pool) return;
  // Only a whole root can outlive the scene; a pool is always authored as one.
  if (pool->transform()->parent()) {
    Log("loading: pool " + pool->name() + " is not a root and goes with the scene");
    return;
  }
  pool->world().DontDestroyOnLoad(pool);
}

}  // namespace

void LoadController::CallStart() {
  Modules::poolTerrains = poolTerrains;
  Modules::poolOthers = poolOthers;
  KeepAcrossScenes(poolTerrains.get());
  KeepAcrossScenes(poolOthers.get());
  Invoke("CallRun", kStartDelay, [this] { CallRun(); });
}

void LoadController::CallRun() {
  if (auto* pool = poolTerrains ? poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr) pool->CallStart();
  Invoke("CheckProgress", kPollInterval, [this] { CheckProgress(); });
}

void LoadController::CheckProgress() {
  const auto* pool = poolTerrains ? poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
  // Without a pool there is nothing to wait for.
  const float fill = pool ? pool->GetPercent() : 1.0f;
  if (imgProgress) {
    imgProgress->SetFillAmount(fill);
    imgProgress->color = glm::mix(colorStart, colorEnd, fill);
  }
  if (isOpen && fill >= kNextSceneFill) {
    isOpen = false;
    Invoke("NextScene", kNextSceneDelay, [this] { NextScene(); });
  }
  if (fill < 1.0f) {
    Invoke("CheckProgress", kPollInterval, [this] { CheckProgress(); });
    return;
  }
  if (effectPanel) {
    effectPanel->SetActive(true);
    if (auto* panel = effectPanel->GetComponent<RunEffectPanel>()) panel->CallClose();
  }
  // Polling is over. The scene request stays pending whichever poll made it: dropping it
  // would leave the player on a full bar for ever.
  CancelInvoke("CallRun");
  CancelInvoke("CheckProgress");
}

void LoadController::NextScene() {
  Log("loading: next scene " + nameSceneLoad);
  Trace::Event("scene-request", {{"scene", nameSceneLoad}});
  World& world = gameObject()->world();
  if (!world.HasScene(nameSceneLoad)) {
    Log("loading: no scene named " + nameSceneLoad);
    return;
  }
  world.LoadScene(nameSceneLoad);
}

bool LoadController::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "CallStart") return false;
  CallStart();
  return true;
}

}  // namespace zv
