#pragma once
// The missions and challenge dialogs of the menu, and the in-run banners they fill.
namespace zv {
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The two dialogs under `dialogs`; their controllers sit on an always-active holder so a
// fetch can run while the dialog is closed. Sets the page's missionsBox, challengeBox and
// controllers.
void BuildMissionsDialogs(World& world, Transform* dialogs, PageMainGame* page);
// The mission banner (icon and count) and the challenge banner (one text per letter) under
// the in-run display; sets the page's panelMissions and panelChallenge.
void BuildMissionsBanners(World& world, Transform* play, PageMainGame* page);

}  // namespace zv::app
