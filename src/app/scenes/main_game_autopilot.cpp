/*
 * Copies the launch options into a newly created Autopilot component once, so later changes to
 * AutopilotOptions do not reach those three fields.
 */
#include "app/scenes/main_game_autopilot.h"

#include "autopilot/autopilot.h"
#include "autopilot/autopilot_options.h"
#include "autopilot/autopilot_stats.h"
#include "platform/scene/world.h"

namespace zv::app {

void AddAutopilot(World& world) {
  auto* pilot = world.CreateGameObject("Autopilot")->AddComponent<Autopilot>();
  pilot->alwaysOn = AutopilotOptions::autoplay;
  pilot->race = AutopilotOptions::race;
  pilot->menuDemo = AutopilotOptions::menuDemo;
  RegisterAutopilotDump();
}

}  // namespace zv::app
