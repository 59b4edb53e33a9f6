/*
 * Builds the objects of the two-player race and ties them together: the network manager, a second
 * camera drawing into a small texture, the opponent's panel on the run display, and the result's
 * text, dialog and stage. BuildRace makes the manager first, because the panel builder stores the
 * live picture in it. The page's findOpponentsBox is read along the way, so it must be set
 * beforehand. The race camera, the opponent's panel, the result text and the stage all start
 * inactive.
 */
#include "app/scenes/main_game_race.h"

#include <memory>

#include "app/scenes/fit_whole_canvas.h"
#include "app/scenes/main_game_result_online.h"
#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "online/network_magnager.h"
#include "online/run_effect_view_enemy.h"
#include "online/send_view_enemy.h"
#include "online/send_view_enemy_new.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/color_bg_win_lose.h"

namespace zv::app {
namespace {

using namespace ui;

// The verdict pops in, stays a moment, and its end hands over to the result display.
ClipPtr VerdictClip(const std::string& name) {
  // The label grows from 0.3 to 1.25 in a quarter of a second, settles at 1 by 0.4 s and holds
  // there until 2.2 s.
  auto clip = std::make_shared<AnimationClip>(name, 2.2f);
  clip->AddScaleCurve("Verdict", {{0.0f, glm::vec3(0.3f, 0.3f, 1)}, {0.25f, glm::vec3(1.25f, 1.25f, 1)},
                                  {0.4f, glm::vec3(1, 1, 1)}, {2.2f, glm::vec3(1, 1, 1)}});
  // The label is inactive until a verdict comes, so the clip has to switch it on at its first
  // moment.
  clip->AddActiveCurve("Verdict", {{0.0f, true}});
  // The event sits at the clip's full length, so a change to 2.2 above must be made here too. The
  // handler is named by a string, which the compiler does not check against the method.
  clip->AddEvent(2.2f, "HideEffect");
  return clip;
}

// Each state has a trigger named after it, and the shown verdict depends only on which trigger was
// fired last.
std::shared_ptr<AnimatorController> VerdictController() {
  auto controller = std::make_shared<AnimatorController>();
  auto hidden = std::make_shared<AnimationClip>("Close", 0.01f);
  hidden->AddActiveCurve("Verdict", {{0.0f, false}});
  controller->AddState("Close", hidden);
  controller->AddState("Win", VerdictClip("Win"));
  controller->AddState("Lose", VerdictClip("Lose"));
  // The trigger's name is the state's name after Tri, so Win answers to TriWin. These strings must
  // match the states added above.
  for (const char* to : {"Win", "Lose", "Close"}) {
    AnimatorTransition t;
    // Starting from any state lets a verdict be closed early or replaced by the other one without
    // a transition for each pair.
    t.from = AnimatorTransition::kAnyState;
    t.to = to;
    t.conditions.push_back({AnimatorCondition::Kind::Trigger, std::string("Tri") + to, 0});
    // Firing TriWin again while Win is playing starts the clip over.
    t.canTransitionToSelf = true;
    controller->AddTransition(t);
  }
  // Starting in Close keeps the label off until the first verdict.
  controller->SetDefaultState("Close");
  return controller;
}

GameObject* StreamTemplate(World& world, const std::string& name) {
  GameObject* t = world.CreateTemplate(name);
  t->AddComponent<SendViewEnemyNew>();
  return t;
}

// The opponent's panel over the run: the live picture in a frame, the avatar and name tag,
// and the verdict that covers both when the race ends.
GameObject* BuildRacePanel(World& world, Transform* hud, NetworkMagnager& manager) {
  // Down the left edge, clear of the score, the target and the item buttons on the right.
  GameObject* panel = Panel(world, "ViewEnemy", hud, {0.0f, 1.0f}, {120, 176}, {12, -74}, {0.1f, 0.14f, 0.3f, 0.8f});
  GameObject* frame = Panel(world, "Frame", panel->transform(), {0.5f, 1.0f}, {96, 126}, {0, -8}, {0, 0, 0, 0.85f}, false);
  // At 90 by 120 the picture has the same 3:4 shape as the race camera's 60 by 80 texture, so it
  // is enlarged one and a half times without distortion. The 96 by 126 frame leaves a border of 3
  // units all round.
  GameObject* live = Node(world, "Live", frame->transform(), {0.5f, 0.5f}, {90, 120});
  auto* liveImage = live->AddComponent<RawImage>();
  liveImage->raycastTarget = false;
  // The manager gets this pointer now, which is why it is a parameter and must exist before the
  // panel.
  manager.imageShowLive = liveImage;
  Text* loading = Label(world, "Loading", frame->transform(), {0.5f, 0.5f}, {90, 40}, {0, 0}, "• • •", 18,
                        {1, 1, 1, 0.7f}, "en-Body");
  GameObject* avatarBack = Disc(world, "AvatarBack", panel->transform(), {0.0f, 0.0f}, 34, {6, 6},
                                kAvatarBack, false);
  GameObject* avatar = Node(world, "Avatar", avatarBack->transform(), {0.5f, 0.5f}, {26, 26});
  auto* avatarImage = avatar->AddComponent<Image>();
  avatarImage->raycastTarget = false;
  Label(world, "Tag", panel->transform(), {1.0f, 0.0f}, {72, 30}, {-6, 8}, "VS", 18, kGold);
  Text* verdict = Label(world, "Verdict", panel->transform(), {0.5f, 0.5f}, {120, 110}, {0, 10}, "", 30, kWhite);
  verdict->gameObject()->SetActive(false);

  auto* effect = panel->AddComponent<RunEffectViewEnemy>();
  effect->textMessage = verdict;
  effect->avatarEnemy = avatarImage;
  // Despite its name, imageLoading receives the object of the text label with the three dots.
  effect->imageLoading = loading->gameObject();
  // The value is read once, while the panel is built, so the audio module has to be in place by
  // then.
  effect->audioEffect = Modules::audioBonusText;
  // The animator goes on the panel because its clips reach the label by the name Verdict beneath
  // it.
  panel->AddComponent<Animator>()->SetController(VerdictController());
  // The panel lies over the run, so its graphics must let touches through; passing true includes
  // the verdict, which is inactive by now.
  for (Graphic* g : panel->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  panel->SetActive(false);
  return panel;
}

// "YOU WIN" or "YOU LOSE" across the screen, with the win bonus's title and coins below.
GameObject* BuildResultText(World& world, Transform* dialogs) {
  GameObject* panel = Fill(world, "TextEffectWinLose", dialogs);
  GameObject* glow = Node(world, "Glow", panel->transform(), {0.5f, 1.0f}, {600, 360}, {0, -60});
  auto* glowImage = glow->AddComponent<Image>();
  glowImage->sprite = "UI/Glow";
  glowImage->color = {1, 1, 1, 0.35f};
  GameObject* texts = Node(world, "Texts", panel->transform(), {0.5f, 1.0f}, {440, 240}, {0, -80});
  // The three labels start empty and are told apart by their node names, to be filled when a
  // result is known.
  Label(world, "Verdict", texts->transform(), {0.5f, 1.0f}, {440, 90}, {0, 0}, "", 60, kWhite);
  Label(world, "Title", texts->transform(), {0.5f, 1.0f}, {440, 50}, {0, -100}, "", 28, kGold);
  Label(world, "Amount", texts->transform(), {0.5f, 1.0f}, {440, 50}, {0, -150}, "", 34, kGold);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", nullptr);
  // No transition leads here, so the state has to be played by name. It scales only Texts, from
  // 0.4 to full size in 0.45 s, and the glow beside it stays still.
  controller->AddState("TextEffectWinLoseRun", ScaleClip("TextEffectWinLoseRun", "Texts", 0.4f, 1.0f, 0.45f));
  controller->SetDefaultState("Idle");
  auto* animator = panel->AddComponent<Animator>();
  animator->SetController(controller);
  // The panel fills its canvas, so with raycasts left on it would take touches meant for whatever
  // lies beneath.
  for (Graphic* g : panel->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  panel->SetActive(false);
  return panel;
}

// The winner's or loser's pose stands in front of the run camera on a coloured backdrop.
GameObject* BuildResultStage(World& world, GameObject& mainCamera) {
  // As a child of the main camera the stage keeps its place in the view wherever the run has taken
  // the camera.
  GameObject* stage = world.CreateGameObject("ResultOnline", mainCamera.transform());
  stage->transform()->SetLocalPosition({0.0f, -1.6f, 6.0f});
  // The half turn makes the pose face the camera and also reverses local z. The backdrop's -1.5
  // therefore lands at 6 + 1.5 = 7.5 from the camera, behind the pose, and its height of 1.6
  // cancels the stage's -1.6, which centres it in the view.
  stage->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto* colour = stage->AddComponent<ColorBGWinLose>();
  GameObject* backdrop = world.CreateGameObject("Backdrop", stage->transform());
  backdrop->transform()->SetLocalPosition({0.0f, 1.6f, -1.5f});
  // ColorBGWinLose and the renderer are given the same material, so the script can recolour the
  // backdrop without touching the mesh. It begins in the winner's colour.
  colour->matBackground = std::make_shared<Material>(ShaderKind::Unlit, colour->winBackground);
  backdrop->AddComponent<MeshRenderer>(Mesh::Box({9.0f, 7.0f, 0.05f}), colour->matBackground);
  // A floor disc of light under the pose.
  GameObject* glow = world.CreateGameObject("Glow", stage->transform());
  glow->transform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
  colour->matGlow = std::make_shared<Material>(ShaderKind::Unlit, colour->winGlow);
  glow->AddComponent<MeshRenderer>(Mesh::Box({2.4f, 0.04f, 2.4f}), colour->matGlow);
  stage->SetActive(false);
  return stage;
}

}  // namespace

// The dialogs transform must belong to an object with a Canvas, since its sort order is read
// without a check to place the result canvas: an order of 10 puts the result at 12.
void BuildRace(World& world, PageMainGame& page, GameObject& mainCamera, Transform* hud, Transform* dialogs) {
  GameObject* managerObject = world.CreateGameObject("NetworkManager");
  auto* manager = managerObject->AddComponent<NetworkMagnager>();
  manager->tranSyncServer = StreamTemplate(world, "PreSyncServer");
  manager->tranSyncClient = StreamTemplate(world, "PreSyncClient");
  manager->messageFindBox = page.findOpponentsBox;
  manager->messageView = managerObject->AddComponent<SendViewEnemy>();

  // The race camera sees what the main camera sees, into the picture the opponent gets.
  GameObject* raceCamera = world.CreateGameObject("RaceCamera", mainCamera.transform());
  auto* camera = raceCamera->AddComponent<Camera>();
  // The settings are copied once, so later changes to the main camera's view do not reach this
  // one. If the main object has no Camera, the defaults stay.
  if (auto* main = mainCamera.GetComponent<Camera>()) {
    camera->fieldOfView = main->fieldOfView;
    camera->farClipPlane = main->farClipPlane;
    camera->cullingMask = main->cullingMask;
    camera->backgroundColor = main->backgroundColor;
    camera->clearFlags = main->clearFlags;
  }
  camera->depth = -10.0f;
  camera->targetTexture = std::make_shared<RenderTexture>(60, 80);
  // While inactive the camera draws nothing, so a run without an opponent is not rendered twice.
  raceCamera->SetActive(false);
  manager->cameraRender = camera;

  page.panelViewEnemy = BuildRacePanel(world, hud, *manager);
  // The result has a canvas of its own over the dialogs, whole on any screen.
  GameObject* result =
      FitWholeCanvasRoot(world, "RaceResult", dialogs->gameObject()->GetComponent<Canvas>()->sortOrder + 2);
  page.panelTextEffectWinLose = BuildResultText(world, result->transform());
  BuildResultOnlineDialog(world, page, result->transform());
  page.parentResultOnline = BuildResultStage(world, mainCamera);
}

}  // namespace zv::app
