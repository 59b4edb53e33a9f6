#pragma once
// What the world behaviours need to know about the hero, read without depending on the hero's
// class. The hero code installs the readers once (for example from its source file's static
// set-up or its Awake); until then every question answers "no".
#include <functional>

namespace zv {

class GameObject;

using HeroFlagReader = std::function<bool(const GameObject& hero)>;

// Whether the hero is hidden for the bonus road (HeroController::hideMeshBonus). False for a
// null object and while no reader is installed.
bool HeroHideMeshBonus(const GameObject* hero);
// Installs the reader; an empty function removes it.
void SetHeroHideMeshBonusReader(HeroFlagReader reader);

}  // namespace zv
