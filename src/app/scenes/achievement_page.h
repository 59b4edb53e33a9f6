#pragma once
// The leaderboard page and the online helpers that outlive the scene (the run's opponent
// ladder and the country detection).
namespace zv {
class GameObject;
class PageMainGame;
class World;
}  // namespace zv

namespace zv::app {

// The page root, hidden; its PageAchievement rides on its "MainCamera" child.
GameObject* BuildAchievementPage(World& world, PageMainGame* page);
// The kept object carrying LoadListEnemy (Modules::listResources when the loading screen
// made none that lasts).
void BuildOnlineHelpers(World& world);

}  // namespace zv::app
