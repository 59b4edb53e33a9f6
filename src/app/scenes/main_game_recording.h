#pragma once
// The recording controls: record / pause / resume and stop on the playing screen, under the
// pause button, and the pause dialog's button that shares the last finished recording.
namespace zv {
class GameObject;
class MessagePauseGame;
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

void BuildRecordButtons(World& world, GameObject* play, PageMainGame* page);
void BuildShareVideoButton(World& world, Transform* pauseCard, MessagePauseGame* box, PageMainGame* page);

}  // namespace zv::app
