/*
 * Assembles the game scene in code: camera, track, menu, heads-up display, pages and dialogs.
 * BuildMainGameScene runs the builders in a fixed order, because later ones use what earlier ones
 * leave behind: BuildCamera creates the PageMainGame whose fields the others fill, BuildTrack adds
 * the TerrainController that BuildHud looks up, and BuildPagesAndDialogs passes the HUD's node to
 * the race. Control comes back through click and touch listeners that call the page or a dialog's
 * behaviour. The camera and the menu each have an Animator that answers to the same trigger names,
 * TriPlay and TriReset.
 */
#include "app/scenes/main_game_scene.h"

#include <cmath>
#include <memory>

#include "app/scenes/city_look.h"
#include "app/scenes/achievement_page.h"
#include "app/scenes/main_game_banners.h"
#include "app/scenes/main_game_autopilot.h"
#include "app/scenes/main_game_cast.h"
#include "app/scenes/main_game_chaser.h"
#include "app/scenes/main_game_effects.h"
#include "app/scenes/main_game_find_opponent.h"
#include "app/scenes/main_game_hero_page.h"
#include "app/scenes/main_game_item_timers.h"
#include "app/scenes/main_game_lobby.h"
#include "app/scenes/main_game_open_box.h"
#include "app/scenes/main_game_recording.h"
#include "app/scenes/main_game_prompts.h"
#include "app/scenes/main_game_race.h"
#include "app/scenes/main_game_settings.h"
#include "app/scenes/main_game_shop.h"
#include "app/scenes/main_game_ui.h"
#include "app/scenes/main_game_wallet_dialogs.h"
#include "app/scenes/main_game_world.h"
#include "app/scenes/missions_dialogs.h"
#include "app/scenes/exit_game_prompt.h"
#include "app/scenes/overtake_pop_up.h"
#include "core/call_notifications.h"
#include "core/button_item_buy.h"
#include "core/deactive_message_box.h"
#include "core/effect_up_score.h"
#include "core/modules.h"
#include "core/end_of_run_dialogs.h"
#include "core/page_high_score.h"
#include "core/page_main_game.h"
#include "core/pause_dialogs.h"
#include "hero/hero_controller.h"
#include "hero/skis_controller.h"
#include "localisation/all_languages.h"
#include "localisation/mirror_for_reading.h"
#include "localisation/localised_label.h"
#include "missions/mission_catalogue.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/model_prefab.h"
#include "platform/device/random.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_surface.h"
#include "platform/log/log.h"
#include "services/exit_game_dialog.h"
#include "world/camera_controller.h"
#include "world/curved_controller.h"
#include "world/terrain_controller.h"
#include "world/track_setup.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr float kLaneWidth = 5.0f;

// Camera poses relative to the rig: in front of the hero for the menu, behind it for the run.
constexpr glm::vec3 kMenuPoint{1.5f, 2.1f, 5.4f};
// Yaw 180 would look straight back at the rig; the extra 16 degrees make up for the sideways
// offset. From x 1.5, z 5.4 the view line reaches z 0 at x of about -0.05, so the hero's place
// stays near the middle of the picture.
constexpr glm::vec3 kMenuAngle{9.0f, 196.0f, 0.0f};
// The tap pose ends TapPlay and starts CameraMenuRun, so the two clips join without a jump.
constexpr glm::vec3 kTapPoint{1.2f, 2.3f, 4.8f};
constexpr glm::vec3 kTapAngle{11.0f, 196.0f, 0.0f};
constexpr glm::vec3 kSwingPoint{6.5f, 4.8f, -3.0f};
constexpr glm::vec3 kSwingAngle{16.0f, 298.0f, 0.0f};
constexpr glm::vec3 kRunPoint{0.0f, 7.0f, -10.5f};
// The yaw is written as 360, not 0, so that the swing's keys rise steadily: 196, 298, 360. With 0
// here the numbers would fall from 298 to 0 over the second half of the swing.
constexpr glm::vec3 kRunAngle{17.0f, 360.0f, 0.0f};

// Turns its object about y, as pickups do.
class Spin final : public Behaviour {
 public:
  float degreesPerSecond = 120.0f;
  void Update() override { transform()->Rotate({0, degreesPerSecond * Engine::Current().time().deltaTime(), 0}); }
};

// Display-only panels over the play field must let the steering touches through.
void PassTouches(GameObject* go) {
  // Works on the graphics that exist below go at the time of the call. Anything added afterwards
  // keeps its own raycastTarget, so the order of building and calling matters.
  for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

// ------------------------------------------------------------------------------ icons

// A white icon whose alpha is coverage(u, v) over the unit square (v up).
std::shared_ptr<Texture> Icon(int size, float (*coverage)(float, float)) {
  // Every byte starts at 255, which makes the colour white already; the loop below writes just the
  // alpha byte of each pixel.
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float a = 0;
      for (int s = 0; s < 4; ++s) {  // 2 x 2 samples smooth the edges
        // The sample index s splits into a column (s % 2) and a row (s / 2, an integer division),
        // each placed at 0.25 or 0.75 of the pixel. For size 64 and x = 0 the two values of u are
        // about 0.004 and 0.012.
        const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / static_cast<float>(size);
        // Rows count downwards while v grows upwards, hence the subtraction: the first sample of
        // row 0 has v of about 0.996.
        const float v = 1.0f - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / static_cast<float>(size);
        // Coverage is a yes or no per sample, worth a quarter each. A pixel with 0 to 4 hits
        // therefore ends with alpha 0, 63, 127, 191 or 255, the fraction being cut off by the
        // cast.
        a += coverage(u, v) > 0.5f ? 0.25f : 0.0f;
      }
      rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(a * 255.0f);
    }
  return std::make_shared<Texture>(size, size, std::move(rgba));
}

float Dist(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }

// Draws three placeholder icons into the global texture library, then points a Modules name at its
// placeholder only if that name is still empty. It has to run before the interface is built,
// because the HUD copies the avatar and head-start names into its images once.
void RegisterIcons() {
  TextureLibrary& lib = TextureLibrary::Global();
  // Head and shoulders.
  lib.Register("Icons/AvatarNull", Icon(64, [](float u, float v) {
                 // The head is a circle reaching from v 0.45 to 0.83. The body is the cap of a
                 // larger circle centred near the bottom edge; its top would be at 0.41 but is cut
                 // flat at 0.4, which keeps a gap of 0.05 under the head.
                 const bool head = Dist(u, v, 0.5f, 0.64f) < 0.19f;
                 const bool body = v < 0.4f && Dist(u, v, 0.5f, 0.05f) < 0.36f;
                 return head || body ? 1.0f : 0.0f;
               }));
  // A double chevron pointing up: a head start.
  lib.Register("Icons/HeadStart", Icon(64, [](float u, float v) {
                 // The upper edge falls as fast as u moves away from the middle, giving arms at 45
                 // degrees, and the band is 0.16 deep. With tip 0.86 it fills v 0.70 to 0.86 at u
                 // 0.5, and 0.40 to 0.56 at u 0.8. The limit on d trims the ends of the arms.
                 auto chevron = [&](float tip) {
                   const float d = std::abs(u - 0.5f);
                   const float top = tip - d;
                   return v < top && v > top - 0.16f && d < 0.36f;
                 };
                 return chevron(0.86f) || chevron(0.56f) ? 1.0f : 0.0f;
               }));
  // A five-pointed star: the score booster.
  lib.Register("Icons/ScoreBooster", Icon(64, [](float u, float v) {
                 const float x = u - 0.5f, y = v - 0.47f;
                 const float r = std::hypot(x, y);
                 // Passing x before y measures the angle from straight up instead of from the
                 // right. cos(5a) is then 1 at the top and at every 72 degrees round, which puts
                 // one point of the star upright.
                 const float a = std::atan2(x, y);
                 const float k = std::cos(5.0f * a);
                 // Maps the cosine from -1..1 to 0..1 and then to a radius: 0.2 in the notches
                 // between points, 0.4 at the tips.
                 const float edge = 0.2f + 0.2f * (k * 0.5f + 0.5f);
                 return r < edge ? 1.0f : 0.0f;
               }));
  // The authored icons come with the resource registry; these stand in when the scene is
  // opened on its own.
  if (Modules::iconAvatarNull.empty()) Modules::iconAvatarNull = "Icons/AvatarNull";
  if (Modules::iconHeadStart.empty()) Modules::iconHeadStart = "Icons/HeadStart";
  if (Modules::iconScoreBooster.empty()) Modules::iconScoreBooster = "Icons/ScoreBooster";
}

// ------------------------------------------------------------------------------ world


// ------------------------------------------------------------------------------ camera

ClipPtr CameraClip(const std::string& name, std::vector<std::pair<float, glm::vec3>> points,
                   std::vector<std::pair<float, glm::vec3>> angles, const std::string& endEvent = {}) {
  auto clip = std::make_shared<AnimationClip>(name);
  // The empty path addresses the object that carries the Animator, here the camera itself, whereas
  // the menu's clips name children.
  clip->AddPositionCurve("", points);
  clip->AddEulerCurve("", angles);
  // The event sits on the last position key, so TapPlay raises StartMainGame at 0.35 s. A clip
  // that names an event must have at least one point, since back() is taken without a test.
  if (!endEvent.empty()) clip->AddEvent(points.back().first, endEvent);
  return clip;
}

// Makes the rig and, under it, the camera object that carries the Animator, the CameraController
// and the PageMainGame. BuildTrack later adds the TerrainController to this same object, which is
// why other builders can reach the track through page->gameObject(). pageOut is written without a
// test, so it must not be null.
GameObject* BuildCamera(World& world, PageMainGame** pageOut) {
  GameObject* rig = world.CreateGameObject("CameraRig");
  GameObject* cam = world.CreateGameObject("MainCamera", rig->transform());
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition(kMenuPoint);
  cam->transform()->SetLocalEulerAngles(kMenuAngle);
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClear::Skybox;
  camera->farClipPlane = 400.0f;
  camera->fieldOfView = 58.0f;

  // The page's clips: the menu pose, the tap-to-play push that hands over to the run, and
  // "CameraMenuRun", the swing from the menu pose round to the run pose.
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Menu", CameraClip("Menu", {{0, kMenuPoint}, {1, kMenuPoint}}, {{0, kMenuAngle}, {1, kMenuAngle}}), true);
  controller->AddState("TapPlay", CameraClip("TapPlay", {{0, kMenuPoint}, {0.35f, kTapPoint}},
                                             {{0, kMenuAngle}, {0.35f, kTapAngle}}, "StartMainGame"));
  controller->AddState("CameraMenuRun",
                       CameraClip("CameraMenuRun", {{0, kTapPoint}, {0.45f, kSwingPoint}, {0.9f, kRunPoint}},
                                  {{0, kTapAngle}, {0.45f, kSwingAngle}, {0.9f, kRunAngle}}));
  controller->AddTriggerTransition("Menu", "TapPlay", "TriPlay");
  // No trigger is needed here: the swing follows the push by itself. CameraMenuRun has no
  // transition of its own onwards, so the controller leaves it only through TriReset.
  controller->AddExitTransition("TapPlay", "CameraMenuRun", 1.0f);
  AnimatorTransition reset;
  reset.from = AnimatorTransition::kAnyState;
  reset.to = "Menu";
  reset.conditions.push_back({AnimatorCondition::Kind::Trigger, "TriReset", 0});
  // TriReset is accepted from any state. This flag includes Menu itself, so a reset that arrives
  // on the menu restarts that state instead of being passed over.
  reset.canTransitionToSelf = true;
  controller->AddTransition(reset);
  controller->SetDefaultState("Menu");
  cam->AddComponent<Animator>()->SetController(controller);

  auto* follow = cam->AddComponent<CameraController>();
  // These are the constants that also end the swing clip, so the follow camera's origin and the
  // last key of the swing cannot drift apart.
  follow->originPoint = kRunPoint;
  follow->originAngle = kRunAngle;

  auto* page = cam->AddComponent<PageMainGame>();
  page->parentCam = rig;
  *pageOut = page;
  return cam;
}

// ------------------------------------------------------------------------------ menu

GameObject* Pill(World& world, const std::string& name, Transform* parent, glm::vec2 pos, glm::vec4 iconColour,
                 const std::string& glyph, Text** value) {
  // Returns the pill and hands its number label back through value, which must not be null. The
  // icon hangs on the left edge and the number on the right, inset by 30 to leave room for a "+"
  // button there.
  GameObject* pill = Panel(world, name, parent, {0.0f, 1.0f}, {132, 44}, pos, {0.06f, 0.08f, 0.16f, 0.72f}, false);
  GameObject* icon = Disc(world, "Icon", pill->transform(), {0.0f, 0.5f}, 40, {2, 0}, iconColour, false);
  Label(world, "Glyph", icon->transform(), {0.5f, 0.5f}, {40, 40}, {0, 1}, glyph, 19, kWhite, "en-Body");
  *value = Label(world, "Value", pill->transform(), {1.0f, 0.5f}, {80, 40}, {-30, 0}, "0", 22, kWhite);
  (*value)->alignment = TextAnchor::MiddleRight;
  pill->AddComponent<MirrorForReading>();  // in Arabic the icon comes first, at the right
  return pill;
}

// Builds the menu and stores its nodes and texts in the page. A caption passed to Localised gets
// its words here; a caption stored in a page field is left to the page. ButtonPlay has to be added
// before the other widgets, or it would lie above them and take their taps.
void BuildMenu(World& world, GameObject* ui, PageMainGame* page) {
  GameObject* menu = Fill(world, "Menu", ui->transform());
  page->containUIMenu = menu;

  // The whole screen is the play button; every other widget lies above it.
  GameObject* play = Fill(world, "ButtonPlay", menu->transform());
  auto* playImage = play->AddComponent<Image>();
  // The image is fully transparent: it is there to give the button a graphic that can be touched.
  // With nothing visible to tint, the button needs no transition.
  playImage->color = {0, 0, 0, 0};
  auto* playButton = play->AddComponent<Button>();
  playButton->transition = Button::Transition::None;
  {
    Ref<PageMainGame> ref = page;
    playButton->onClick.AddListener([ref] {
      if (PageMainGame* p = ref.get()) p->ClickPlayGame(true);
    });
  }

  // Wallet along the top: coins, hoverboards, keys.
  GameObject* top = Node(world, "TopBar", menu->transform(), {0.5f, 1.0f}, {480, 64}, {0, 0});
  top->AddComponent<MirrorForReading>();  // read from the right in Arabic: coins first
  Text* coins = nullptr;
  Text* skis = nullptr;
  Text* keys = nullptr;
  // The pills step by 152 in x (14, 166, 318), which is their width of 132 plus a gap of 20 into
  // which the "+" buttons can reach.
  GameObject* coinPill = Pill(world, "Coins", top->transform(), {14, -12}, kGold, "🪙", &coins);
  // This pill has no "+" button, so its number moves out to 10 from the right edge in place of the
  // 30 that Pill sets.
  coinPill->transform()->Find("Value")->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {-10, 0};
  GameObject* skisPill = Pill(world, "Hoverboards", top->transform(), {166, -12}, kBlue, "🛹", &skis);
  GameObject* keysPill = Pill(world, "Keys", top->transform(), {318, -12}, kOrange, "🔑", &keys);
  page->textTotalCoins = coins;
  page->textSkis = skis;
  page->textKey = keys;
  page->parentSkis = skisPill;
  page->parentKey = keysPill;
  Button* getSkis = RoundButton(world, "ButtonSkisMenu", skisPill->transform(), {1.0f, 0.5f}, {14, 0}, 30, kGreen, "+");
  OnClickOf(getSkis, page, &PageMainGame::ButtonSkisMenuClick);
  Button* getKeys = RoundButton(world, "ButtonKeyMenu", keysPill->transform(), {1.0f, 0.5f}, {14, 0}, 30, kGreen, "+");
  OnClickOf(getKeys, page, &PageMainGame::ButtonKeyMenuClick);

  // The title with a soft shadow.
  GameObject* title = Node(world, "Title", menu->transform(), {0.5f, 1.0f}, {440, 90}, {0, -78});
  Label(world, "Shadow", title->transform(), {0.5f, 0.5f}, {440, 90}, {3, -4}, "ZELVORAN", 58, {0.05f, 0.08f, 0.2f, 0.55f});
  Label(world, "Name", title->transform(), {0.5f, 0.5f}, {440, 90}, {0, 0}, "ZELVORAN", 58, kGold);
  Localised(Label(world, "Tagline", title->transform(), {0.5f, 0.0f}, {440, 26}, {0, -8}, "", 18, kWhite),
            AllLanguages::menuTagline);

  // Round buttons down both sides.
  GameObject* left = Node(world, "LeftColumn", menu->transform(), {0.0f, 0.5f}, {116, 380}, {4, 40});
  GameObject* right = Node(world, "RightColumn", menu->transform(), {1.0f, 0.5f}, {116, 380}, {-4, 40});
  // Each RoundButton call below overwrites this pointer, so a caption has to be stored or
  // localised before the next button is made. Reordering these lines would give a text to the
  // wrong button.
  Text* caption = nullptr;
  OnClickOf(RoundButton(world, "ButtonMissions", left->transform(), {0.5f, 1.0f}, {0, -36}, 64, kPink, "🎯", &caption),
          page, &PageMainGame::ButtonMissionsClick);
  page->textButMission = caption;
  OnClickOf(RoundButton(world, "ButtonChallenge", left->transform(), {0.5f, 1.0f}, {0, -130}, 64, kOrange, "🔤", &caption),
          page, &PageMainGame::ButtonChallengeClick);
  page->textButChallenge = caption;
  OnClickOf(RoundButton(world, "ButtonSetting", left->transform(), {0.5f, 1.0f}, {0, -224}, 64, {0.45f, 0.5f, 0.62f, 1}, "⚙️", &caption),
          page, &PageMainGame::ButtonSettingClick);
  Localised(caption, AllLanguages::menuSetting);
  OnClickOf(RoundButton(world, "ButtonRanking", right->transform(), {0.5f, 1.0f}, {0, -36}, 64, kGold, "🏆", &caption),
          page, &PageMainGame::ButtonRankingClick);
  page->textButTopRun = caption;
  OnClickOf(RoundButton(world, "ButtonOnline", right->transform(), {0.5f, 1.0f}, {0, -130}, 64, kGreen, "🌐", &caption),
          page, &PageMainGame::ButtonOnlineClick);
  page->textButOnline = caption;
  OnClickOf(RoundButton(world, "ButtonRate", right->transform(), {0.5f, 1.0f}, {0, -224}, 64, kBlue, "⭐", &caption),
          page, &PageMainGame::ButtonRateClick);
  Localised(caption, AllLanguages::menuRate);
  OnClickOf(RoundButton(world, "ButtonShare", left->transform(), {0.5f, 1.0f}, {0, -318}, 64, {0.85f, 0.3f, 0.55f, 1}, "📣", &caption),
          page, &PageMainGame::ButtonShareFacebook);
  Localised(caption, AllLanguages::menuShare);
  OnClickOf(RoundButton(world, "ButtonInvite", right->transform(), {0.5f, 1.0f}, {0, -318}, 64, kOrange, "✉️", &caption),
          page, &PageMainGame::ButtonInviteFacebook);
  Localised(caption, AllLanguages::menuInvite);

  // Tap to play, pulsing, over the hero and shop buttons.
  GameObject* bottom = Node(world, "BottomBar", menu->transform(), {0.5f, 0.0f}, {480, 210}, {0, 0});
  GameObject* tap = Node(world, "TapToPlay", bottom->transform(), {0.5f, 1.0f}, {440, 70}, {0, -6});
  Panel(world, "Backing", tap->transform(), {0.5f, 0.5f}, {300, 62}, {0, 0}, {0.06f, 0.08f, 0.18f, 0.55f}, false);
  PassTouches(tap);
  page->textTapToPlay = Label(world, "Text", tap->transform(), {0.5f, 0.5f}, {440, 70}, {0, 0}, "", 40, kWhite);
  {
    auto pulse = std::make_shared<AnimationClip>("Pulse", 1.2f);
    // The first and last keys are equal, so the loop has no visible seam; the peak of 1.08 comes
    // halfway, at 0.6 s.
    pulse->AddScaleCurve("", {{0, {1, 1, 1}}, {0.6f, {1.08f, 1.08f, 1}}, {1.2f, {1, 1, 1}}});
    pulse->wrapMode = WrapMode::Loop;
    tap->AddComponent<Animation>()->SetClip(pulse);
  }
  Text* heroCaption = nullptr;
  Text* shopCaption = nullptr;
  OnClickOf(WideButton(world, "ButtonHero", bottom->transform(), {0.5f, 0.0f}, {196, 68}, {-106, 34}, kBlue, &heroCaption),
          page, &PageMainGame::ButtonHeroClick);
  OnClickOf(WideButton(world, "ButtonShop", bottom->transform(), {0.5f, 0.0f}, {196, 68}, {106, 34}, kGreen, &shopCaption),
          page, &PageMainGame::ButtonShopClick);
  page->textButHero = heroCaption;
  page->textButShop = shopCaption;

  // The menu leaves on "TriPlay" (each group shrinks towards its edge) and returns on "TriReset".
  auto controller = std::make_shared<AnimatorController>();
  auto shrink = std::make_shared<AnimationClip>("Leave", 0.3f);
  auto grow = std::make_shared<AnimationClip>("Return", 0.3f);
  // These paths are the names of the menu's direct children and must match the Node calls above; a
  // renamed group would lose its curves. ButtonPlay and EffectAddPoint are not listed, so they
  // keep their size while the menu leaves.
  for (const char* path : {"TopBar", "Title", "LeftColumn", "RightColumn", "BottomBar"}) {
    shrink->AddScaleCurve(path, {{0, {1, 1, 1}}, {0.3f, {0, 0, 1}}});
    // Coming back, a group overshoots to 1.05 at 0.22 s and settles at 1 by 0.3 s.
    grow->AddScaleCurve(path, {{0, {0, 0, 1}}, {0.22f, {1.05f, 1.05f, 1}}, {0.3f, {1, 1, 1}}});
  }
  // Shown is the default state and plays the growing clip, so the menu also grows in when its
  // Animator first starts, not just after a reset.
  controller->AddState("Shown", grow);
  controller->AddState("Leave", shrink);
  controller->AddTriggerTransition("Shown", "Leave", "TriPlay");
  AnimatorTransition back;
  back.from = AnimatorTransition::kAnyState;
  back.to = "Shown";
  back.conditions.push_back({AnimatorCondition::Kind::Trigger, "TriReset", 0});
  back.canTransitionToSelf = true;
  controller->AddTransition(back);
  controller->SetDefaultState("Shown");
  menu->AddComponent<Animator>()->SetController(controller);

  // The "+N" of the wallet counters: a template copied under a counter for a moment.
  GameObject* effect = Node(world, "EffectAddPoint", menu->transform(), {0.5f, 0.5f}, {90, 40}, {0, -40});
  Text* plus = Label(world, "TextXPoint", effect->transform(), {0.5f, 0.5f}, {90, 40}, {0, 0}, "+0", 26, kGreen);
  (void)plus;
  {
    auto pop = std::make_shared<AnimationClip>("Pop", 0.3f);
    pop->AddScaleCurve("", {{0, {0.4f, 0.4f, 1}}, {0.12f, {1.3f, 1.3f, 1}}, {0.3f, {1, 1, 1}}});
    effect->AddComponent<Animation>()->SetClip(pop);
  }
  effect->SetActive(false);
  page->panelEffectAddPoint = effect;
}

// ------------------------------------------------------------------------------ heads-up display


void BuildHud(World& world, GameObject* ui, PageMainGame* page) {
  // Builds the run's display and steering. The touch surface goes in first so that the buttons
  // added later lie above it and take their own taps. Panels that only show something are given to
  // PassTouches instead, so a swipe that starts on them still reaches the surface.
  GameObject* play = Fill(world, "Play", ui->transform());
  page->containUIPlay = play;

  // Steering: the whole screen below the HUD's own buttons.
  GameObject* surfaceObject = Fill(world, "TouchSurface", play->transform());
  auto* surface = surfaceObject->AddComponent<TouchSurface>();
  {
    Ref<PageMainGame> ref = page;
    // Down and held pass on the pointer's position; the up event passes none, so the page has to
    // work from the positions it was given before.
    surface->onDown.AddListener([ref](const PointerEventData& e) {
      if (PageMainGame* p = ref.get()) p->InputButtonDown(e.position);
    });
    surface->onHeld.AddListener([ref](const PointerEventData& e) {
      if (PageMainGame* p = ref.get()) p->InputButtonStay(e.position);
    });
    surface->onUp.AddListener([ref](const PointerEventData&) {
      if (PageMainGame* p = ref.get()) p->InputButtonUp();
    });
  }

  Button* pause = RoundButton(world, "ButtonPause", play->transform(), {0.0f, 1.0f}, {12, -12}, 52,
                              {0.3f, 0.36f, 0.5f, 1}, "⏸");
  OnClickOf(pause, page, &PageMainGame::ButtonPauseGameClick);
  page->buttonPause = pause;
  BuildRecordButtons(world, play, page);

  // Coins of the run.
  GameObject* coins = Panel(world, "Coins", play->transform(), {0.0f, 1.0f}, {124, 42}, {74, -17},
                            {0.06f, 0.08f, 0.16f, 0.68f}, false);
  GameObject* coinIcon = Disc(world, "Icon", coins->transform(), {0.0f, 0.5f}, 36, {3, 0}, kGold, false);
  Label(world, "Glyph", coinIcon->transform(), {0.5f, 0.5f}, {36, 36}, {0, 1}, "🪙", 17, kWhite, "en-Body");
  page->textCoinPlay = Label(world, "TextCoin", coins->transform(), {1.0f, 0.5f}, {80, 40}, {-8, 0}, "0", 22, kGold);
  page->textCoinPlay->alignment = TextAnchor::MiddleRight;

  // Score and multiplier.
  GameObject* score = Panel(world, "Score", play->transform(), {1.0f, 1.0f}, {196, 48}, {-12, -14},
                            {0.06f, 0.08f, 0.16f, 0.68f}, false);
  page->textScorePlay = Label(world, "TextScore", score->transform(), {1.0f, 0.5f}, {150, 46}, {-10, 0}, "0000000", 28, kWhite);
  page->textScorePlay->alignment = TextAnchor::MiddleRight;
  GameObject* badge = Disc(world, "Multiplier", score->transform(), {0.0f, 0.5f}, 40, {4, 0}, kOrange, false);
  page->textXPointPlay = Label(world, "TextXPoint", badge->transform(), {0.5f, 0.5f}, {40, 40}, {0, 1}, "x1", 18, kWhite);

  // The score to beat: an avatar, a name and the number.
  GameObject* target = Panel(world, "HighScoreNow", play->transform(), {1.0f, 1.0f}, {196, 56}, {-12, -70},
                             {0.1f, 0.14f, 0.3f, 0.75f}, false);
  // A downloaded picture shows in its own colours; the placeholder is a white figure on blue.
  GameObject* avatarBack = Disc(world, "AvatarBack", target->transform(), {0.0f, 0.5f}, 46, {5, 0}, kAvatarBack, false);
  GameObject* avatar = Node(world, "Avatar", avatarBack->transform(), {0.5f, 0.5f}, {38, 38});
  auto* avatarImage = avatar->AddComponent<Image>();
  avatarImage->sprite = Modules::iconAvatarNull;
  avatarImage->preserveAspect = true;
  avatarImage->raycastTarget = false;
  Text* targetName = Label(world, "TextHighScore", target->transform(), {1.0f, 1.0f}, {136, 24}, {-8, -4}, "", 15, kGold);
  // One line beside the picture: a long name is cut at the panel's edge, its start kept.
  targetName->alignment = TextAnchor::MiddleLeft;
  targetName->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  targetName->supportRichText = false;  // names come from other players
  // The points still missing to the target; the name above stays.
  Text* targetScore = Label(world, "TextScoreNow", target->transform(), {1.0f, 0.0f}, {136, 26}, {-8, 4}, "", 20, kWhite);
  targetScore->alignment = TextAnchor::MiddleRight;
  page->textHighScore = targetScore;
  // These calls come after the panels' children are made, because PassTouches reaches only
  // graphics that already exist.
  PassTouches(target);
  PassTouches(coins);
  PassTouches(score);
  target->SetActive(false);
  page->panelHighScoreNow = target;
  // The track is found on the page's own object, where BuildTrack put it. Without a
  // TerrainController the pop-up is left out and the rest of the HUD is still built, so this step
  // depends on BuildTrack having run first.
  if (auto* track = page->gameObject()->GetComponent<TerrainController>()) BuildOvertakePopUp(world, play->transform(), *track);

  // In-run item buttons stack up from the lower right corner, under and beside the hero's
  // place in the right lane, never over it.
  GameObject* buy = Node(world, "ContainButtonBuy", play->transform(), {1.0f, 0.0f}, {90, 90}, {-4, 8});
  page->containButtonBuy = buy;
  GameObject* messages = Node(world, "ContainMesItems", play->transform(), {0.5f, 0.5f}, {400, 200}, {0, 120});
  page->containMesItems = messages;

  // The in-run item button template.
  GameObject* templates = Node(world, "Templates", play->transform(), {0.5f, 0.5f}, {1, 1});
  // The parent is switched off, not the item. The template stays hidden while its own active flag
  // remains set, so a copy placed under an active parent needs no separate activation.
  templates->SetActive(false);
  GameObject* item = Disc(world, "ButtonItemBuy", templates->transform(), {0.5f, 0.5f}, 84, {0, 0}, {0.2f, 0.3f, 0.6f, 1});
  GameObject* icon = Node(world, "Icon", item->transform(), {0.5f, 0.5f}, {50, 50}, {0, 2});
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->color = kGold;
  iconImage->raycastTarget = false;
  GameObject* countBadge = Disc(world, "Badge", item->transform(), {1.0f, 0.0f}, 32, {-4, 4}, kPink, false);
  Label(world, "Number", countBadge->transform(), {0.5f, 0.5f}, {32, 32}, {0, 1}, "0", 16, kWhite);
  GameObject* lock = Node(world, "IconLock", item->transform(), {0.5f, 0.5f}, {84, 84});
  auto* lockImage = lock->AddComponent<Image>();
  lockImage->sprite = "UI/Circle";
  lockImage->color = {0, 0, 0, 0.55f};
  lockImage->raycastTarget = false;
  // The lock is hidden in two places: the dark disc by disabling its Image, the mark by
  // deactivating its object. IconLock itself stays active, so showing the lock means undoing both.
  lockImage->SetEnabled(false);
  Label(world, "LockMark", lock->transform(), {0.5f, 0.5f}, {84, 84}, {0, 0}, "🔒", 30, kWhite, "en-Body")
      ->gameObject()->SetActive(false);
  item->AddComponent<Button>();
  item->AddComponent<ButtonItemBuy>();
  // Pops in at the start of a run; with none left it shrinks away.
  item->AddComponent<Animator>()->SetController(
      OpenCloseController(ScaleClip("Open", "", 0.2f, 1.0f, 0.3f), ScaleClip("Close", "", 1.0f, 0.0f, 0.25f, "DeactiveBox")));
  item->AddComponent<DeactiveMessageBox>();
  page->panelShowBuyItems = item;

  // First-run tutorial panel.
  // Two lines of instruction (the board and head-start lessons) above the hand.
  GameObject* guide = Panel(world, "GameGuide", play->transform(), {0.5f, 0.5f}, {360, 160}, {0, -60},
                            {0.06f, 0.08f, 0.16f, 0.6f}, false);
  Label(world, "TextGuide", guide->transform(), {0.5f, 1.0f}, {348, 92}, {0, -6}, "", 22, kWhite)
      ->verticalOverflow = Text::VerticalOverflow::Overflow;
  Text* arrow =
      Label(world, "ArrowGuide", guide->transform(), {0.5f, 0.0f}, {60, 56}, {0, 34}, "👈", 40, kWhite, "en-Body");
  // Each step turns the hand to its swipe: about its middle, so it stays in the panel.
  arrow->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  GameObject* guideIcon = Node(world, "IconItemBuy", guide->transform(), {1.0f, 0.0f}, {40, 40}, {-10, 10});
  auto* guideIconImage = guideIcon->AddComponent<Image>();
  guideIconImage->sprite = Modules::iconHeadStart;
  guideIconImage->raycastTarget = false;
  PassTouches(guide);
  guide->SetActive(false);
  page->panelGameGuide = guide;

  BuildMissionsBanners(world, play->transform(), page);
}

// ------------------------------------------------------------------------------ pages and dialogs

// A full-screen page on its own canvas: a header with the title and a home button, and a
// card with its note. Each showing replays its entrance.
GameObject* BuildPage(World& world, const std::string& name, const AllLanguages::Texts& title, const AllLanguages::Texts& note,
                      glm::vec4 accent, PageMainGame* page) {
  // Returns the page's root with fixed names below it, Header/Title and Card/Note.
  // BuildHighScorePage finds those texts by name, so a rename here has to be made there as well.
  GameObject* root = PageRoot(world, name, accent);

  GameObject* header = Panel(world, "Header", root->transform(), {0.5f, 1.0f}, {456, 72}, {0, -14}, accent);
  header->AddComponent<MirrorForReading>();  // the home button on the right in Arabic
  Localised(Label(world, "Title", header->transform(), {0.5f, 0.5f}, {340, 64}, {0, 0}, "", 32, kWhite), title);
  Button* home = RoundButton(world, "ButtonHome", header->transform(), {0.0f, 0.5f}, {40, 0}, 52,
                             {0.2f, 0.24f, 0.4f, 1}, "🏠");
  OnClickOf(home, page, &PageMainGame::ButtonBackToMenuClick);

  GameObject* card = Panel(world, "Card", root->transform(), {0.5f, 0.5f}, {420, 520}, {0, -40}, kCard);
  Localised(Label(world, "Note", card->transform(), {0.5f, 1.0f}, {380, 90}, {0, -20}, "", 20, kWhite), note,
            LocalisedLabel::Font::B);

  auto controller = std::make_shared<AnimatorController>();
  // The clip names Card, so the card alone grows from 0.85 to full size in 0.25 s while the header
  // stands still.
  controller->AddState("Open", ScaleClip("Open", "Card", 0.85f, 1.0f, 0.25f));
  controller->SetDefaultState("Open");
  root->AddComponent<Animator>()->SetController(controller);
  return root;
}

// Pause: resume (through the 3-2-1 countdown) or go home.
void BuildPauseDialogs(World& world, Transform* dialogs, PageMainGame* page) {

  // The countdown over the frozen game; each number is a copy of the inactive template.
  GameObject* count = Fill(world, "MessageTimeCount", dialogs);
  count->AddComponent<Image>()->color = {0.02f, 0.03f, 0.08f, 0.35f};
  auto* timer = count->AddComponent<MessageTimeCount>();
  timer->textStartIn = Label(world, "TextStartIn", count->transform(), {0.5f, 0.5f}, {400, 60}, {0, 90}, "", 34, kWhite);
  Localised(timer->textStartIn.get(), AllLanguages::playStartIn);
  Text* numberText = Label(world, "Number", count->transform(), {0.5f, 0.5f}, {200, 160}, {0, 0}, "3", 110, kGold);
  GameObject* number = numberText->gameObject();
  number->AddComponent<UpdateCountTime>()->myText = numberText;
  number->SetActive(false);
  timer->effectTimeShow = number;
  count->SetActive(false);
  page->mesCountTime = count;

  GameObject* pause = BuildDialog(world, dialogs, "MessagePause", AllLanguages::playPaused, kNoText,
                                  {0.3f, 0.36f, 0.5f, 1}, page, {360, 380});
  auto* box = pause->AddComponent<MessagePauseGame>();
  box->countTimeResume = count;
  box->effectCount = number;
  box->textSetting = TitleOf(pause);
  // BuildDialog returns the outer node; further widgets belong on its Card, which is found by name
  // and used without a null test.
  Transform* pauseCard = pause->transform()->Find("Card");
  Text* resumeCaption = nullptr;
  Button* resume = WideButton(world, "ButtonResume", pauseCard, {0.5f, 0.5f}, {240, 64}, {0, 30}, kGreen, &resumeCaption);
  resumeCaption->text = "▶";
  Text* homeCaption = nullptr;
  Button* home = WideButton(world, "ButtonHome", pauseCard, {0.5f, 0.5f}, {240, 64}, {0, -50}, kBlue, &homeCaption);
  Localised(homeCaption, AllLanguages::playGoHome);
  box->textGoHome = homeCaption;
  OnClickOf(resume, box, &MessagePauseGame::ButtonCloseClick);
  // The cross and the resume button call the same method, so closing the dialog and resuming are
  // one path.
  OnClickOf(CloseButtonOf(pause), box, &MessagePauseGame::ButtonCloseClick);
  OnClickOf(home, box, &MessagePauseGame::ButtonHomeClick);
  BuildShareVideoButton(world, pauseCard, box, page);
  page->mesPauseGame = pause;
}

// The revive offer, the not-enough-keys prompt and the first-crash gift.
void BuildCrashDialogs(World& world, Transform* dialogs, PageMainGame* page) {

  // Revive: named as the phone host addresses it when a rewarded video has been watched.
  GameObject* saveMe = BuildDialog(world, dialogs, "MessageSaveMe", AllLanguages::playSaveMe, kNoText, kPink, page,
                                   {360, 380});
  auto* offer = saveMe->AddComponent<MessageSaveMe>();
  offer->textSaveMe = TitleOf(saveMe);
  Transform* card = saveMe->transform()->Find("Card");
  GameObject* ring = Node(world, "IconCooldown", card, {0.5f, 0.5f}, {130, 130}, {0, 50});
  auto* ringImage = ring->AddComponent<Image>();
  ringImage->sprite = "UI/Circle";
  ringImage->type = Image::Type::Filled;
  // The radial fill lets the gold circle be shown as a pie. The card-coloured disc of 104 added on
  // top covers the middle of the 130 circle, which leaves a ring 13 wide.
  ringImage->fillMethod = Image::FillMethod::Radial360;
  ringImage->color = kGold;
  ringImage->raycastTarget = false;
  offer->iconCooldown = ringImage;
  GameObject* hole = Disc(world, "Hole", ring->transform(), {0.5f, 0.5f}, 104, {0, 0}, kCard, false);
  Label(world, "Glyph", hole->transform(), {0.5f, 0.5f}, {100, 100}, {0, 0}, "🔑", 44, kWhite, "en-Body");
  Text* priceCaption = nullptr;
  Button* payKeys = WideButton(world, "ButtonSaveMe", card, {0.5f, 0.5f}, {220, 64}, {0, -60}, kGreen, &priceCaption);
  offer->textKey = priceCaption;
  // The price reads as keys: the count, then the key it is paid in.
  priceCaption->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {110, 56}, {-22, 1});
  // The price box is 110 wide and centred at -22, so it ends at 33; the key's box, 44 wide and
  // centred at 56, begins at 34. Right alignment therefore keeps the number against the key
  // however many digits it has.
  priceCaption->alignment = TextAnchor::MiddleRight;
  Label(world, "KeyIcon", payKeys->transform(), {0.5f, 0.5f}, {44, 44}, {56, 0}, "🔑", 28, kWhite, "en-Body");
  offer->totalTextKey = Label(world, "TotalKey", card, {0.5f, 0.0f}, {300, 34}, {0, 60}, "0", 22, kGold);
  Text* videoCaption = nullptr;
  Button* video = WideButton(world, "ButtonVideo", card, {0.5f, 0.0f}, {220, 48}, {0, 10}, kBlue, &videoCaption);
  // It plays a video for a free revive; "SHARE VIDEO" is the recording's share button.
  videoCaption->text = kWatchVideoCaption;
  videoCaption->font = kWatchVideoFont;
  offer->textButUpVideo = videoCaption;
  offer->butShareVideo = video->gameObject();
  OnClickOf(payKeys, offer, &MessageSaveMe::ButtonSaveMeClick);
  OnClickOf(video, offer, &MessageSaveMe::ButtonUploadVideo);
  OnClickOf(CloseButtonOf(saveMe), offer, &MessageSaveMe::PanelOutsideClick);
  // A tap beside the card declines too.
  OnClickOf(saveMe->AddComponent<Button>(), offer, &MessageSaveMe::PanelOutsideClick);
  page->mesSaveMeBox = saveMe;
  InstallReviveSeam();

  GameObject* buyKeys = BuildDialog(world, dialogs, "MessageBuyKeys", AllLanguages::menuGetKeys,
                                    AllLanguages::menuNoteKeys, kOrange, page, {400, 380});
  // This behaviour receives the clicks, while the dialog's changing texts and both captions go
  // into page fields. A change to what the prompt says therefore starts in the page.
  auto* buy = buyKeys->AddComponent<MessageBuyKeys>();
  Transform* buyCard = buyKeys->transform()->Find("Card");
  // The note keeps to the top; the count it asks for and the keys held sit under it.
  buyCard->Find("Note")->gameObject()->GetComponent<RectTransform>()->sizeDelta = {350, 110};
  page->textNeedKeys = Label(world, "NeedKeys", buyCard, {0.5f, 1.0f}, {320, 36}, {0, -172}, "", 22, kWhite);
  page->textTotalKeySave = Label(world, "TotalKeys", buyCard, {0.5f, 1.0f}, {320, 36}, {0, -210}, "0", 24, kGold);
  // Shared by the apply, cancel and gift buttons in turn, so each caption is stored in its page
  // field before the next button is made.
  Text* caption = nullptr;
  Button* apply = WideButton(world, "ButtonApply", buyCard, {0.5f, 0.0f}, {150, 56}, {-85, 24}, kGreen,
                             &caption);
  page->textButApply = caption;
  Button* cancel = WideButton(world, "ButtonCancel", buyCard, {0.5f, 0.0f}, {150, 56}, {85, 24}, kPink,
                              &caption);
  page->textButCancel = caption;
  OnClickOf(apply, buy, &MessageBuyKeys::ButtonApply);
  OnClickOf(cancel, buy, &MessageBuyKeys::ButtonCancel);
  OnClickOf(CloseButtonOf(buyKeys), buy, &MessageBuyKeys::ButtonCancel);
  page->mesNotEnoughKey = buyKeys;

  GameObject* gift = BuildDialog(world, dialogs, "MessageBonusFirst", AllLanguages::playBonusTitle,
                                 AllLanguages::playBonusContent, kGold, page, {380, 360});
  auto* bonus = gift->AddComponent<MessageBonusFirst>();
  page->textTitleBonusFirst = TitleOf(gift);
  page->textContentBonusFirst =
      gift->transform()->Find("Card")->Find("Note")->gameObject()->GetComponent<Text>();
  Transform* giftCard = gift->transform()->Find("Card");
  // The reward is a literal string and nothing here ties it to what ButtonCloseBox does, so a
  // changed reward means changing this text by hand.
  Label(world, "Gift", giftCard, {0.5f, 0.5f}, {320, 50}, {0, -62}, "+5000 🪙  🛹", 30, kGold, "en-Body");
  Button* take = WideButton(world, "ButtonCloseBox", giftCard, {0.5f, 0.0f}, {220, 60}, {0, 24}, kGreen,
                            &caption);
  page->textButtonBonusFirst = caption;
  OnClickOf(take, bonus, &MessageBonusFirst::ButtonCloseBox);
  OnClickOf(CloseButtonOf(gift), bonus, &MessageBonusFirst::ButtonCloseBox);
  page->bonusFirstBox = gift;
}

// The new-best page: its behaviour on a "MainCamera" child, the count and a tap to go on.
void BuildHighScorePage(World& world, PageMainGame* page) {
  // Needs containHighScore to be filled by BuildPage already; the header, card and note are looked
  // up by name without null tests.
  GameObject* root = page->containHighScore.get();
  // This shares its name with the real camera but is given no tag, so a lookup by the MainCamera
  // tag and one by name are not interchangeable.
  GameObject* holder = world.CreateGameObject("MainCamera");
  holder->transform()->SetParent(root->transform(), false);
  auto* high = holder->AddComponent<PageHighScore>();
  high->textTitleHighScore = root->transform()->Find("Header")->Find("Title")->gameObject()->GetComponent<Text>();
  Transform* card = root->transform()->Find("Card");
  high->textTapToContinue = card->Find("Note")->gameObject()->GetComponent<Text>();
  high->textHighScore = Label(world, "TextHighScore", card, {0.5f, 0.5f}, {380, 110}, {0, 40}, "0", 80, kGold);
  high->textHighScore->gameObject()->AddComponent<EffectUpScore>();
  // The hero walks in front of the run camera, from the side.
  high->pointBeginHero = kRunPoint + glm::vec3(-3.0f, -1.6f, 5.0f);
  high->pointShowHero = kRunPoint + glm::vec3(0.0f, -1.6f, 5.0f);
  high->angleBeginHero = {0.0f, 150.0f, 0.0f};
  Text* goOn = nullptr;
  Button* tap = WideButton(world, "ButtonTapToContinue", card, {0.5f, 0.0f}, {260, 64}, {0, 30}, kOrange, &goOn);
  goOn->text = "▶";
  OnClickOf(tap, high, &PageHighScore::TapToContinue);
}

// Creates the pages first, then one Dialogs object that the dialogs share as parent. The order is
// partly forced: BuildHighScorePage extends the page stored in containHighScore,
// BuildFindOpponentDialog needs the box made further up, and BuildRace needs the containUIPlay
// node that BuildHud stored.
void BuildPagesAndDialogs(World& world, PageMainGame* page) {
  page->containHeroConstruct = BuildHeroPage(world);
  page->containAchievement = BuildAchievementPage(world, page);
  page->containShopItem = BuildShopPage(world);
  page->containHighScore = BuildPage(world, "HighScore", AllLanguages::otherNewHighScore,
                                     AllLanguages::otherTapContinue, kOrange, page);
  page->containOpenBox = BuildOpenBoxPage(world);

  GameObject* dialogs = CreateUiObject(world, "Dialogs");
  auto* dialogsCanvas = dialogs->AddComponent<Canvas>();
  // The sort order lifts the dialogs above canvases with a lower one, whatever the order of
  // creation.
  dialogsCanvas->sortOrder = 20;
  dialogsCanvas->scaleMode = Canvas::ScaleMode::Expand;  // a card stays whole on a landscape window
  BuildMissionsDialogs(world, dialogs->transform(), page);
  page->findOpponentsBox = BuildDialog(world, dialogs->transform(), "FindOpponentsBox", AllLanguages::menuFindOpponents,
                                       AllLanguages::menuPleaseWait, kGreen, page);
  page->textFindOpponents = page->findOpponentsBox->transform()->Find("Card")->Find("TitleBand")->Find("Title")
                                ->gameObject()->GetComponent<Text>();
  BuildMenuPrompts(world, dialogs->transform(), page);

  BuildFreeGiftDialogs(world, dialogs->transform(), page);
  BuildPauseDialogs(world, dialogs->transform(), page);
  BuildSettingsDialogs(world, dialogs->transform(), page);
  BuildUsePropDialog(world, dialogs->transform(), page);
  BuildCrashDialogs(world, dialogs->transform(), page);
  BuildHighScorePage(world, page);
  // The lobby comes before the find-opponent step because the object it returns supplies that
  // step's last argument.
  GameObject* raceDialogs = BuildLobbyDialog(world, *page, dialogs->transform());
  BuildFindOpponentDialog(world, *page->findOpponentsBox, page->networkBox.get(), raceDialogs->transform());
  BuildRace(world, *page, *page->gameObject(), page->containUIPlay->transform(), dialogs->transform());
}

}  // namespace

// The streamed track: the pool the loading screen filled, or one built here when the scene is
// started on its own; the streamer sits on the main camera.
void BuildTrack(World& world, GameObject* camera) {
  // A pool made here is exempt from scene unloading and remembered in Modules, so a later build of
  // the scene finds it and skips the preparation.
  GameObject* pool = Modules::poolTerrains.get();
  if (!pool) {
    pool = world.CreateGameObject("PoolTerrains");
    world.DontDestroyOnLoad(pool);
    Modules::poolTerrains = pool;
    // A failed preparation is logged and the build goes on with whatever the pool holds; the
    // caller is not told, so the log is the place to look when the track is missing.
    if (std::string error; !PrepareTrackPool(world, *pool, &error)) Log("track: " + error);
  }
  // Runs for a found pool as well as a new one, and before ApplyPoolRoutes connects the pool with
  // the streamer.
  BuildTrackPoolNow(*pool);
  auto* track = camera->AddComponent<TerrainController>();
  ApplyPoolRoutes(*pool, *track);
  GameObject* sun = world.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({50, -35, 0});
  sun->AddComponent<Light>();
  world.CreateGameObject("WorldBend")->AddComponent<CurvedController>();
}

void BuildMainGameScene(World& world) {
  ApplyCityLook();
  // Icons come before the builders below, which copy the icon names into images as they go.
  RegisterIcons();
  MissionCatalogue::RegisterIcons();
  // Started without the loading screen: the token catalogue it would have registered.
  if (Modules::listMissions.empty()) Modules::listMissions = MissionCatalogue::Missions(world);
  // The two lists are tested separately, so one that is already filled is kept even when the other
  // has to be made here.
  if (Modules::listChallenge.empty()) Modules::listChallenge = MissionCatalogue::Letters(world);
  BuildCast(world);

  PageMainGame* page = nullptr;
  // Fills page, which is null until this returns; the builders below dereference it, so none of
  // them can move above this line.
  GameObject* camera = BuildCamera(world, &page);
  BuildTrack(world, camera);
  ApplyStartRoute();
  BuildCityBackdrop(world, *page);
  BuildSkyPickups(world);
  BuildChaserStaging(world, *page);
  BuildEffects(world, *page, *camera);

  GameObject* mainGame = world.CreateGameObject("MainGame");
  // The menu and the HUD hang below this node, so switching it off hides both. The Dialogs object
  // is created without a parent and is not affected, which lets a dialog stay up while the game's
  // own interface is hidden.
  page->containMainGame = mainGame;
  GameObject* ui = CreateUiObject(world, "UI", mainGame->transform());
  ui->AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::Expand;  // the menu and the HUD whole on a landscape window
  BuildMenu(world, ui, page);
  BuildHud(world, ui, page);
  BuildItemTimers(world, page);
  BuildRunBanners(world, *page);
  BuildPagesAndDialogs(world, page);
  ExitGameDialog::SetLook(BuildExitGamePrompt);  // the desktop's "quit?" looks like the game's dialogs
  BuildOnlineHelpers(world);
  // The return reminder is scheduled again at every start of the game.
  world.CreateGameObject("CallNotifications")->AddComponent<CallNotifications>();

  RegisterPageMainGameDump();
  RegisterHeroDump();
  RegisterTrackDump();
  AddAutopilot(world);
}

}  // namespace zv::app
