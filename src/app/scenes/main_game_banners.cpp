#include "app/scenes/main_game_banners.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/scenes/main_game_item_timers.h"
#include "app/scenes/main_game_ui.h"
#include "core/disable_me.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/play_audio_on_enable.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/change_height_fog.h"
#include "world/gradient.h"

namespace zv::app {
namespace {

using namespace ui;

using Keys = std::vector<std::pair<float, glm::vec3>>;

void PassTouches(GameObject* go) {
  for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

AnimatorTransition FromAnyState(const std::string& to, const std::string& trigger) {
  AnimatorTransition t;
  t.from = AnimatorTransition::kAnyState;
  t.to = to;
  t.conditions.push_back({AnimatorCondition::Kind::Trigger, trigger, 0});
  t.canTransitionToSelf = true;
  return t;
}

// ------------------------------------------------------------------------------ reward icons

float Dist(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }

glm::vec4 Coin(float u, float v) {
  const float d = Dist(u, v, 0.5f, 0.5f);
  if (d > 0.44f) return {0, 0, 0, 0};
  if (d > 0.36f) return {0.85f, 0.55f, 0.08f, 1};                               // rim
  if (std::abs(u - 0.5f) < 0.06f && std::abs(v - 0.5f) < 0.22f) return {0.9f, 0.6f, 0.1f, 1};  // the stamp
  return {1.0f, 0.82f, 0.25f, 1};
}

glm::vec4 Key(float u, float v) {
  const glm::vec4 gold{1.0f, 0.75f, 0.2f, 1};
  const float ring = Dist(u, v, 0.3f, 0.62f);
  if (ring < 0.2f && ring > 0.09f) return gold;
  if (u > 0.44f && u < 0.9f && std::abs(v - 0.62f) < 0.06f) return gold;        // shaft
  if ((std::abs(u - 0.74f) < 0.05f || std::abs(u - 0.86f) < 0.05f) && v < 0.62f && v > 0.44f) return gold;  // bits
  return {0, 0, 0, 0};
}

void RegisterRewardIcons() {
  TextureLibrary& lib = TextureLibrary::Global();
  if (!lib.Find("Icons/Coin")) lib.Register("Icons/Coin", PaintIcon(64, Coin));
  if (!lib.Find("Icons/Key")) lib.Register("Icons/Key", PaintIcon(64, Key));
}

// ------------------------------------------------------------------------------ overlay

// A golden iris that opens from the middle until the screen is covered, holds, and closes.
// Its states are what the hero waits for: "BGEffectBonusRoadShow" is the covered screen.
GameObject* BuildBonusOverlay(World& world) {
  GameObject* root = CreateUiObject(world, "BonusOverlay");
  root->AddComponent<Canvas>()->sortOrder = 15;  // over the run's screen, under the dialogs
  GameObject* overlay = Fill(world, "PanelBGEffectBonus", root->transform());
  // Wider than the diagonal of any screen the game is laid out for.
  constexpr float kCover = 2400.0f;
  const std::pair<const char*, glm::vec4> rings[] = {{"Ring", {0.98f, 0.52f, 0.12f, 1}}, {"Iris", {1.0f, 0.8f, 0.3f, 1}}};
  float size = kCover;
  for (const auto& [name, colour] : rings) {
    auto* disc = Node(world, name, overlay->transform(), {0.5f, 0.5f}, glm::vec2(size))->AddComponent<Image>();
    disc->sprite = "UI/Circle";
    disc->color = colour;
    size *= 0.94f;
  }
  PassTouches(overlay);

  constexpr float kOpen = 0.4f, kClose = 0.45f;
  auto grow = [](const char* name, float seconds, float from, float to, const char* endEvent) {
    auto clip = std::make_shared<AnimationClip>(name, seconds);
    // The ring leads the iris a little, so the edge reads as a golden wave.
    clip->AddScaleCurve("Ring", Keys{{0, glm::vec3(from, from, 1)}, {seconds * 0.8f, glm::vec3(to, to, 1)},
                                     {seconds, glm::vec3(to, to, 1)}});
    clip->AddScaleCurve("Iris", Keys{{0, glm::vec3(from, from, 1)}, {seconds, glm::vec3(to, to, 1)}});
    if (endEvent) clip->AddEvent(seconds, endEvent);
    return clip;
  };
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", nullptr);
  controller->AddState("BGEffectBonusRoadOpen", grow("Open", kOpen, 0.0f, 1.0f, nullptr));
  controller->AddState("BGEffectBonusRoadShow", grow("Show", 1.0f, 1.0f, 1.0f, nullptr), true);
  controller->AddState("BGEffectBonusRoadClose", grow("Close", kClose, 1.0f, 0.0f, "DisableObjects"));
  controller->AddExitTransition("BGEffectBonusRoadOpen", "BGEffectBonusRoadShow", 1.0f);
  controller->AddTransition(FromAnyState("BGEffectBonusRoadOpen", "TriOpen"));
  controller->AddTransition(FromAnyState("BGEffectBonusRoadClose", "TriClose"));
  controller->SetDefaultState("Idle");
  overlay->AddComponent<Animator>()->SetController(controller);
  overlay->AddComponent<DisableMe>();
  overlay->SetActive(false);
  return overlay;
}

// ------------------------------------------------------------------------------ banners

// "BONUS / ROAD" (or a race's win or loss) in two big ramped lines that pop in, hold and go.
GameObject* BuildTextBanner(World& world, Transform* parent) {
  GameObject* banner = Node(world, "TextEffectBonusRoad", parent, {0.5f, 0.5f}, {440, 170}, {0, 170});
  // A soft dark cloud behind the letters keeps them readable over the bright road.
  GameObject* glow = Node(world, "Glow", banner->transform(), {0.5f, 0.5f}, {470, 230}, {0, 0});
  auto* glowImage = glow->AddComponent<Image>();
  glowImage->sprite = "UI/Glow";
  glowImage->color = {0.05f, 0.02f, 0.12f, 0.6f};
  GameObject* lines = Node(world, "Lines", banner->transform(), {0.5f, 0.5f}, {440, 170});
  const std::pair<const char*, int> rows[] = {{"TextTop", 64}, {"TextBottom", 50}};
  float y = 34.0f;
  for (const auto& [name, size] : rows) {
    Text* line = Label(world, name, lines->transform(), {0.5f, 0.5f}, {440, 76}, {0, y}, "", size, kWhite);
    auto* ramp = line->gameObject()->AddComponent<Gradient>();
    ramp->StartColor = {1.0f, 1.0f, 0.85f, 1.0f};
    ramp->EndColor = {1.0f, 0.59f, 0.0f, 1.0f};
    y -= 70.0f;
  }
  PassTouches(banner);

  auto run = std::make_shared<AnimationClip>("Run", 2.4f);
  run->AddScaleCurve("", Keys{{0, {0.2f, 0.2f, 1}}, {0.22f, {1.15f, 1.15f, 1}}, {0.36f, {1, 1, 1}},
                              {2.1f, {1, 1, 1}}, {2.4f, {1.3f, 0.0f, 1}}});
  run->AddEvent(2.4f, "DisableObjects");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", nullptr);
  controller->AddState("TextEffectBonusRoadRun", run);
  controller->SetDefaultState("Idle");
  banner->AddComponent<Animator>()->SetController(controller);
  banner->AddComponent<DisableMe>();
  banner->AddComponent<PlayAudioOnEnable>();
  banner->SetActive(false);
  return banner;
}

// A granted reward: the icon, "x15" and the title (a mission's or challenge's name, or none).
// Its second child holds the three, in that order.
GameObject* BuildRewardBanner(World& world, Transform* parent) {
  GameObject* banner = Node(world, "PanelBonus", parent, {0.5f, 1.0f}, {230, 84}, {0, -150});
  Panel(world, "Backing", banner->transform(), {0.5f, 0.5f}, {230, 84}, {0, 0}, {0.1f, 0.12f, 0.3f, 0.85f});
  GameObject* content = Node(world, "Content", banner->transform(), {0.5f, 0.5f}, {230, 84});
  GameObject* icon = Node(world, "Icon", content->transform(), {0.0f, 0.5f}, {60, 60}, {16, 0});
  icon->AddComponent<Image>();
  Text* amount = Label(world, "Amount", content->transform(), {0.0f, 0.5f}, {140, 44}, {86, 8}, "x0", 34, kGold);
  amount->alignment = TextAnchor::MiddleLeft;
  Text* title = Label(world, "Title", content->transform(), {0.0f, 0.5f}, {140, 26}, {86, -22}, "", 17, kWhite,
                      "en-Body");
  title->alignment = TextAnchor::MiddleLeft;
  PassTouches(banner);

  auto show = std::make_shared<AnimationClip>("Show", 2.6f);
  show->AddScaleCurve("", Keys{{0, {0.3f, 0.3f, 1}}, {0.2f, {1.1f, 1.1f, 1}}, {0.32f, {1, 1, 1}},
                               {2.35f, {1, 1, 1}}, {2.6f, {0.0f, 0.0f, 1}}});
  show->AddEvent(2.6f, "DisableObjects");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Show", show);
  controller->SetDefaultState("Show");
  banner->AddComponent<Animator>()->SetController(controller);
  banner->AddComponent<DisableMe>();
  banner->AddComponent<PlayAudioOnEnable>();
  banner->SetActive(false);
  return banner;
}

// ------------------------------------------------------------------------------ height fog

// The balloon ride thins the fog and fades the skyline; the hero switches it on for the climb.
void BuildHeightFog(World& world, const PageMainGame& page) {
  GameObject* holder = world.CreateGameObject("HeightFog");
  auto* fog = holder->AddComponent<ChangeHeightFog>();
  // Well below the top of the ride the skyline is gone and the fog has closed in, so the
  // track can change underneath unseen.
  fog->maxHeight = 30.0f;
  std::vector<std::shared_ptr<Material>> materials;
  if (GameObject* city = page.panelFakeCity.get())
    for (MeshRenderer* r : city->GetComponentsInChildren<MeshRenderer>(true))
      for (const auto& m : r->materials)
        if (m) materials.push_back(m);
  fog->SetBackdrop(std::move(materials));
  fog->SetEnabled(false);
}

}  // namespace

void BuildRunBanners(World& world, PageMainGame& page) {
  RegisterRewardIcons();
  // The resource registry names the reward icons; a scene started on its own has none yet.
  if (Modules::listIconBonus.empty())
    Modules::listIconBonus = {"Icons/Coin", "Icons/Key", "Icons/Hoverboard", "Icons/HeadStart", "Icons/ScoreBooster"};
  page.panelBGEffectBonus = BuildBonusOverlay(world);
  // The banners keep their size by the screen's height, so on a wide screen they stay clear
  // of the corners of the run's screen instead of growing past its top.
  GameObject* banners = CreateUiObject(world, "RunBanners");
  auto* canvas = banners->AddComponent<Canvas>();
  canvas->sortOrder = 12;
  canvas->matchWidthOrHeight = 1.0f;
  page.panelTextEffectBonus = BuildTextBanner(world, banners->transform());
  page.panelBonus = BuildRewardBanner(world, banners->transform());
  BuildHeightFog(world, page);
  Modules::InstallRewardSeam();
  Modules::InstallBannerSeam();
}

}  // namespace zv::app
