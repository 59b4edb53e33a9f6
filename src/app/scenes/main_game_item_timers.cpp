#include "app/scenes/main_game_item_timers.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/main_game_ui.h"
#include "core/item_add_hero.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "hero/magnet_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/model_prefab.h"
#include "platform/log/log.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

// ------------------------------------------------------------------------------ icons

using Rgba = glm::vec4;
constexpr Rgba kClear{0, 0, 0, 0};

}  // namespace

std::shared_ptr<Texture> PaintIcon(int size, glm::vec4 (*colour)(float, float)) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba sum{0.0f};
      for (int s = 0; s < 4; ++s) {
        const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / static_cast<float>(size);
        const float v = 1.0f - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / static_cast<float>(size);
        const Rgba c = colour(u, v);
        sum += Rgba(glm::vec3(c) * c.a, c.a);
      }
      sum *= 0.25f;
      const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      for (int k = 0; k < 3; ++k)
        rgba[static_cast<size_t>((y * size + x) * 4 + k)] = static_cast<uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f);
      rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(sum.a * 255.0f);
    }
  return std::make_shared<Texture>(size, size, std::move(rgba));
}

namespace {

bool InBox(float u, float v, float u0, float v0, float u1, float v1) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; }
float Dist(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }

// A 3 x 5 block glyph in the cell [u0, u0 + 3c] x [v0, v0 + 5c].
bool Glyph(const char* const rows[5], float u, float v, float u0, float v0, float cell) {
  const int c = static_cast<int>(std::floor((u - u0) / cell));
  const int r = 4 - static_cast<int>(std::floor((v - v0) / cell));
  return c >= 0 && c < 3 && r >= 0 && r < 5 && rows[r][c] == '#';
}

constexpr Rgba kWhiteInk{1, 1, 1, 1};

Rgba Hoverboard(float u, float v) {
  // A board seen from the side, tilted up: a rounded deck, a gold stripe, glowing underside.
  const float x = (u - 0.5f) * 0.94f + (v - 0.5f) * 0.34f, y = (v - 0.5f) * 0.94f - (u - 0.5f) * 0.34f;
  const float ax = std::max(std::abs(x) - 0.34f, 0.0f);
  const float d = std::hypot(ax, y);
  if (d < 0.07f) return std::abs(y) < 0.02f && std::abs(x) < 0.33f ? Rgba{1, 0.85f, 0.2f, 1} : Rgba{0.15f, 0.75f, 0.95f, 1};
  if (d < 0.1f && y < 0) return {0.5f, 1, 1, 1};
  return kClear;
}

Rgba Sneaker(float u, float v) {
  if (InBox(u, v, 0.12f, 0.2f, 0.86f, 0.3f)) return {0.96f, 0.96f, 0.95f, 1};  // sole
  const bool upper = (InBox(u, v, 0.14f, 0.3f, 0.56f, 0.66f) || Dist(u, v, 0.6f, 0.3f) < 0.26f) && v >= 0.3f;
  if (upper) return InBox(u, v, 0.3f, 0.42f, 0.7f, 0.47f) ? kWhiteInk : Rgba{0.25f, 0.8f, 0.35f, 1};
  for (int f = 0; f < 3; ++f) {  // wing at the heel
    const float fv = 0.62f + 0.09f * static_cast<float>(f);
    if (InBox(u, v, 0.04f + 0.04f * static_cast<float>(f), fv, 0.26f, fv + 0.06f)) return kWhiteInk;
  }
  return kClear;
}

Rgba Magnet(float u, float v) {
  const float r = Dist(u, v, 0.5f, 0.52f);
  const bool bend = v <= 0.52f && r > 0.17f && r < 0.36f;
  const bool legs = v > 0.52f && v < 0.86f && ((u > 0.14f && u < 0.33f) || (u > 0.67f && u < 0.86f));
  if (legs && v > 0.74f) return {0.85f, 0.86f, 0.9f, 1};
  if (bend || legs) return {0.92f, 0.18f, 0.18f, 1};
  return kClear;
}

Rgba Jetpack(float u, float v) {
  for (float cu : {0.33f, 0.67f}) {
    const bool tank = (InBox(u, v, cu - 0.13f, 0.3f, cu + 0.13f, 0.74f) || Dist(u, v, cu, 0.74f) < 0.13f);
    if (tank) return InBox(u, v, cu - 0.13f, 0.58f, cu + 0.13f, 0.63f) ? kWhiteInk : Rgba{0.9f, 0.2f, 0.2f, 1};
    const float depth = 0.3f - v;  // flame under each tank
    if (depth > 0.0f && depth < 0.22f && std::abs(u - cu) < 0.1f * (1.0f - depth / 0.22f))
      return {1.0f, 0.75f - depth, 0.2f, 1};
  }
  return kClear;
}

Rgba XPoint(float u, float v) {
  static const char* const kX[5] = {"...", "#.#", ".#.", "#.#", "..."};
  static const char* const kTwo[5] = {"###", "..#", "###", "#..", "###"};
  if (Dist(u, v, 0.5f, 0.5f) > 0.46f) return kClear;
  if (Glyph(kX, u, v, 0.16f, 0.27f, 0.09f) || Glyph(kTwo, u, v, 0.5f, 0.27f, 0.1f)) return kWhiteInk;
  return {0.55f, 0.28f, 0.85f, 1};
}

Rgba Hoverbike(float u, float v) {
  if (InBox(u, v, 0.12f, 0.36f, 0.86f, 0.52f) || Dist(u, v, 0.82f, 0.5f) < 0.1f) return {0.16f, 0.47f, 0.9f, 1};
  if (InBox(u, v, 0.3f, 0.52f, 0.55f, 0.58f)) return {0.15f, 0.15f, 0.18f, 1};                           // seat
  if (InBox(u, v, 0.72f, 0.52f, 0.77f, 0.8f) || InBox(u, v, 0.62f, 0.78f, 0.86f, 0.83f)) return {0.8f, 0.82f, 0.86f, 1};
  for (float cu : {0.27f, 0.72f})
    if (InBox(u, v, cu - 0.14f, 0.22f, cu + 0.14f, 0.32f)) return {0.3f, 0.95f, 1.0f, 1};  // hover pads
  return kClear;
}

void RegisterTimerIcons() {
  TextureLibrary& lib = TextureLibrary::Global();
  const std::pair<const char*, Rgba (*)(float, float)> icons[] = {
      {"Icons/Hoverboard", Hoverboard}, {"Icons/Sneaker", Sneaker}, {"Icons/Magnet", Magnet},
      {"Icons/Jetpack", Jetpack},       {"Icons/XPoint", XPoint},   {"Icons/Hoverbike", Hoverbike}};
  std::vector<SpriteName> order;
  for (const auto& [name, paint] : icons) {
    if (!lib.Find(name)) lib.Register(name, PaintIcon(64, paint));
    order.emplace_back(name);
  }
  // The resource registry names them on a normal start; a scene opened on its own uses these.
  if (Modules::listIconItem.size() < order.size()) Modules::listIconItem = order;
}

// ------------------------------------------------------------------------------ timers

// Local units of the timer area; the two columns (x = -490 and x = 250, panels 220 wide, rows
// 60 apart) span -490 to 470, drawn a little under half size and centred so both keep a
// margin from the screen's edges.
constexpr float kAreaScale = 0.47f;
constexpr float kAreaCentreX = (-490.0f + 470.0f) * -0.5f * kAreaScale;
constexpr glm::vec2 kPanelSize{220, 56};

std::shared_ptr<AnimatorController> TimerAnimator() {
  return OpenCloseController(ScaleClip("Open", "", 0.3f, 1.0f, 0.25f), ScaleClip("Close", "", 1.0f, 0.05f, 0.3f));
}

// An icon in a disc, the bar of time left beside it and the number of boards left.
GameObject* TimerTemplate(World& world, const char* name, Transform* parent, glm::vec4 accent) {
  GameObject* panel = Panel(world, name, parent, {0.0f, 0.0f}, kPanelSize, {0, 0}, {0.06f, 0.08f, 0.16f, 0.78f}, false);
  GameObject* disc = Disc(world, "IconBack", panel->transform(), {0.0f, 0.5f}, 52, {2, 0}, {0.95f, 0.96f, 1.0f, 1}, false);
  GameObject* icon = Node(world, "Icon", disc->transform(), {0.5f, 0.5f}, {42, 42});
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->preserveAspect = true;
  // The bar, then the count to its right: neither covers the other.
  Panel(world, "RunTimeBack", panel->transform(), {0.0f, 0.5f}, {100, 18}, {62, 0}, {0.0f, 0.0f, 0.0f, 0.45f}, false);
  GameObject* bar = Node(world, "RunTime", panel->transform(), {0.0f, 0.5f}, {96, 14}, {64, 0});
  auto* fill = bar->AddComponent<Image>();
  fill->sprite = "UI/Circle";
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->color = accent;
  Text* number = Label(world, "Number", panel->transform(), {1.0f, 0.5f}, {50, 40}, {-6, 0}, "", 24, kWhite);
  number->alignment = TextAnchor::MiddleRight;
  panel->AddComponent<Animator>()->SetController(TimerAnimator());
  for (Graphic* g : panel->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  return panel;
}

void BuildTimerArea(World& world, PageMainGame* page) {
  GameObject* area = page->containMesItems.get();
  GameObject* play = page->containUIPlay.get();
  if (!area || !play) return;
  // Low on the screen, clear of the score and the banners; timers stack upwards.
  if (auto* rect = area->GetComponent<RectTransform>()) rect->Place({0.5f, 0.0f}, {1, 1}, {kAreaCentreX, 22});
  area->transform()->SetLocalScale({kAreaScale, kAreaScale, 1.0f});
  GameObject* templates = Node(world, "ItemTimerTemplates", play->transform(), {0.5f, 0.5f}, {1, 1});
  templates->SetActive(false);
  page->panelShowEatItemsLeft = TimerTemplate(world, "PanelShowEatItemsLeft", templates->transform(), kGold);
  page->panelShowEatItemsRight = TimerTemplate(world, "PanelShowEatItemsRight", templates->transform(), kGreen);

  // The multiplier's "+N" rises from just under its badge.
  if (GameObject* badge = Modules::GetChildGameObject(play, "Multiplier"))
    page->containEffectAddPoint = Node(world, "ContainEffectAddPoint", badge->transform(), {0.5f, 0.0f}, {1, 1}, {0, -24});
}

// ------------------------------------------------------------------------------ worn items

struct Fitting {
  std::string bone;
  glm::vec3 point{0.0f};
};

// Every hero body shares the same rig, so one fitting per item serves all the bodies built.
void AddFittings(GameObject& item, const Fitting& fit) {
  auto* setup = item.GetComponent<ItemAddHero>();
  if (!setup) setup = item.AddComponent<ItemAddHero>();
  std::set<std::string> bodies;
  for (const Ref<GameObject>& hero : Modules::listHeroUse)
    if (auto* controller = hero ? hero->GetComponent<HeroController>() : nullptr) bodies.insert(controller->codeBody);
  for (const std::string& body : bodies)
    if (!setup->Find(body)) setup->setupItem.push_back({body, fit.bone, fit.point, glm::vec3(0.0f), glm::vec3(1.0f)});
}

void AddMagnet(GameObject& item, TypeMagnet kind, float radius, float speed, float arrive) {
  if (item.GetComponent<MagnetController>()) return;
  auto* magnet = item.AddComponent<MagnetController>();
  magnet->typeMagnet = kind;
  magnet->radiusMagnet = radius;
  magnet->speedMove = speed;
  magnet->radiusEnd = arrive;
}

GameObject* WornItem(World& world, const char* file, const char* name, const Fitting& fit) {
  ModelPrefab model = LoadModelPrefab(world, std::string("models/") + file, name);
  if (!model.ok()) {
    Log("main game: " + model.error);
    return nullptr;
  }
  AddFittings(*model.root, fit);
  return model.root;
}

void BuildWornItems(World& world, PageMainGame* page) {
  page->itemShoeLeft = WornItem(world, "wear_shoe_left.glb", "ItemShoeLeft", {"FootL"});
  page->itemShoeRight = WornItem(world, "wear_shoe_right.glb", "ItemShoeRight", {"FootR"});
  page->itemMagnet = WornItem(world, "wear_magnet.glb", "ItemMagnet", {"HandR"});
  page->itemRocket = WornItem(world, "wear_rocket.glb", "ItemRocket", {"Chest"});
  page->itemCable = WornItem(world, "wear_cable.glb", "ItemCable", {"Hips"});
  // The magnet pulls every coin within two lanes, quickly enough to land before the next row;
  // the shoes and the board only sweep up the coins of their own lane left under a high jump.
  if (GameObject* magnet = page->itemMagnet.get()) AddMagnet(*magnet, TypeMagnet::magnet, 10.0f, 0.6f, 0.5f);
  if (GameObject* shoe = page->itemShoeLeft.get()) AddMagnet(*shoe, TypeMagnet::sneaker, 4.0f, 0.6f, 0.5f);
  for (const Ref<GameObject>& board : Modules::listSkisUse) {
    if (!board) continue;
    // Ridden under the feet; the hips joint is 1.0 above them.
    AddFittings(*board.get(), {"Hips", {0.0f, -1.12f, 0.0f}});
    AddMagnet(*board.get(), TypeMagnet::hoverboard, 4.0f, 0.6f, 0.5f);
  }
}

}  // namespace

void BuildItemTimers(World& world, PageMainGame* page) {
  if (!page) return;
  RegisterTimerIcons();
  BuildTimerArea(world, page);
  BuildWornItems(world, page);
}

}  // namespace zv::app
