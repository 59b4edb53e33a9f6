#pragma once
// Leaving the shop and hero pages: into a run, back to the menu, or to the leaderboard.
namespace zv {

class GameObject;
class PageMainGame;

namespace page_navigation {

// The main page's behaviour (on the main camera); null in a scene without one.
PageMainGame* MainPage(const GameObject& from);
// Shows the menu in place of `page`, resets it when a choice ended the previous staging
// (statusGame over) and refreshes its wallet counters.
void GoHome(GameObject& page);
// As GoHome, and a run starts by itself.
void Play(GameObject& page);
// Shows and starts the leaderboard page in place of `page`.
void Rank(GameObject& page);

}  // namespace page_navigation
}  // namespace zv
