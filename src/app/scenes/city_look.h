#pragma once
namespace zv::app {

// The daytime city the game opens on: fog, ambient light, the world bend and the sky. The
// main scene starts from it (routes then bring their own looks) and the showcase shows it.
void ApplyCityLook();

}  // namespace zv::app
