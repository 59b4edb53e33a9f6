/*
 * Adds the video controls: record and stop buttons on the play screen and a share button on the
 * pause card. All three presses go straight to PageMainGame, which also receives the dot, its two
 * colours and the share button so it can change them later.
 */
#include "app/scenes/main_game_recording.h"

#include "app/scenes/main_game_ui.h"
#include "core/page_main_game.h"
#include "core/pause_dialogs.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv::app {

using namespace ui;

void BuildRecordButtons(World& world, GameObject* play, PageMainGame* page) {
  // The record dot is red while a recording runs, white while it rests or is paused.
  page->colorRecordStart = {1.0f, 0.22f, 0.22f, 1.0f};
  // Both colours must be set before the dot is made, because the dot takes its first colour from
  // this field.
  page->colorRecordStop = {0.92f, 0.94f, 1.0f, 1.0f};
  const glm::vec4 face{0.3f, 0.36f, 0.5f, 1};
  // The caption is empty because the dot, a separate child, serves as the face and can be
  // recoloured alone.
  Button* record = RoundButton(world, "ButtonRecord", play->transform(), {0.0f, 1.0f}, {12, -72}, 44, face, "");
  GameObject* dot = Node(world, "IconRecord", record->transform(), {0.5f, 0.5f}, {20, 20}, {0, 0});
  auto* dotImage = dot->AddComponent<Image>();
  dotImage->sprite = "UI/Circle";
  dotImage->color = page->colorRecordStop;
  dotImage->raycastTarget = false;
  page->imgRecordIcon = dot;
  OnClickOf(record, page, &PageMainGame::ButtonRecord);

  // The record button covers 72 to 116 from the top, so starting at 122 leaves a gap of 6 between
  // the two.
  Button* stop = RoundButton(world, "ButtonStopRecord", play->transform(), {0.0f, 1.0f}, {12, -122}, 44, face, "⏹");
  OnClickOf(stop, page, &PageMainGame::ButtonStopRecord);
}

// The same button object is stored on both the pause box and the page, so hiding it through one
// hides it for the other.
void BuildShareVideoButton(World& world, Transform* pauseCard, MessagePauseGame* box, PageMainGame* page) {
  Text* caption = nullptr;
  Button* share = WideButton(world, "ButtonShareVideo", pauseCard, {0.5f, 0.0f}, {240, 56}, {0, 26}, kPink, &caption);
  Localised(caption, AllLanguages::menuUpVideo);
  box->textButUpVideo = caption;
  box->butShareVideo = share->gameObject();
  page->butShareVideo = share->gameObject();
  OnClickOf(share, page, &PageMainGame::ButtonUploadVideo);
  // It starts hidden, so the pause card shows no share button until other code activates it.
  share->gameObject()->SetActive(false);
}

}  // namespace zv::app
