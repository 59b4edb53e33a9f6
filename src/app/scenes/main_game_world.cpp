#include "app/scenes/main_game_world.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "platform/assets/asset_paths.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "world/fake_city_backdrop.h"
#include "world/high_items_controller.h"
#include "world/scene_look_changer.h"
#include "world/track_setup.h"

namespace zv::app {
namespace {

// Sky coins in flight at once: the trail is 50 long at one coin per 5 units, plus the coins
// already passed but not yet hidden.
constexpr int kSkyCoins = 24;
constexpr int kSparkles = 8;
constexpr int kCoinBursts = 6;
constexpr int kItemBursts = 3;

// The skyline stands far beyond the fog's end, so it draws unfogged and unbent: a flat,
// pale silhouette on the horizon.
void MakeDistant(GameObject& skyline) {
  for (MeshRenderer* r : skyline.GetComponentsInChildren<MeshRenderer>(true))
    for (auto& m : r->materials)
      if (m) {
        auto flat = std::make_shared<Material>(*m);
        flat->fog = false;
        flat->worldBend = false;
        m = flat;
      }
}

ParticleSystem* Burst(World& world, GameObject& parent, const char* name, glm::vec4 colour, int count, float speed,
                      float size) {
  GameObject* go = world.CreateGameObject(name, parent.transform());
  auto* p = go->AddComponent<ParticleSystem>();
  p->loop = false;
  p->playOnAwake = false;
  p->duration = 0.1f;
  p->emissionRate = 0.0f;
  p->burstCount = count;
  p->startLifetime = 0.45f;
  p->startLifetimeRandom = 0.15f;
  p->startSpeed = speed;
  p->startSpeedRandom = 0.5f * speed;
  p->startSize = size;
  p->startColor = colour;
  p->endColor = glm::vec4(glm::vec3(colour), 0.0f);
  p->endSizeFactor = 0.3f;
  p->coneAngle = 180.0f;
  p->shapeRadius = 0.3f;
  p->material = std::make_shared<Material>(ShaderKind::Additive, glm::vec4(1.0f));
  go->SetActive(false);
  return p;
}

AudioClip::Ptr Sound(const char* file) {
  std::string error;
  AudioClip::Ptr clip = AudioClip::LoadFile(AssetPaths::Resolve(std::string("sounds/") + file).string(), &error);
  if (!clip) Log(std::string("sky pickups: ") + file + ": " + error);
  return clip;
}

std::string& StartRoute() {
  static std::string name;
  return name;
}

}  // namespace

void SetStartRoute(const std::string& name) { StartRoute() = name; }

void ApplyStartRoute() {
  std::string& name = StartRoute();
  if (name.empty()) return;
  GameObject* pool = Modules::poolTerrains.get();
  const auto* holder = pool ? pool->GetComponent<TrackRoutesHolder>() : nullptr;
  const std::vector<std::string> none;
  const std::vector<std::string>& names = holder ? holder->routes.sceneNames : none;
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) {
    Log("track: no route named " + name);
  } else {
    // The live resume point only: nothing is saved, the next start resumes as before.
    Modules::indexTypeTerrain = static_cast<int>(it - names.begin());
    Modules::indexRunTerrain = 0;
    Modules::pointRunTerrain = 0.0f;
    Modules::pointHeroTerrain = 0.0f;
    Modules::listCodeTerrain.clear();
  }
  name.clear();
}

void BuildCityBackdrop(World& world, PageMainGame& page) {
  GameObject* pool = Modules::poolTerrains.get();
  const auto* holder = pool ? pool->GetComponent<TrackRoutesHolder>() : nullptr;
  if (!holder) return;
  GameObject* city = world.CreateGameObject("FakeCity");
  auto* backdrop = city->AddComponent<FakeCityBackdrop>();
  TrackPieceLoader models(world);
  for (const std::string& name : holder->routes.skylines) {
    GameObject* tmpl = name.empty() ? nullptr : models.Model(name);
    if (!tmpl) {
      backdrop->listSkylines.emplace_back(nullptr);
      continue;
    }
    GameObject* skyline = world.Instantiate(*tmpl, city->transform());
    // Far away, the 60-high silhouette would look low: scaled up, it keeps its look from
    // the old distance of the pieces' own skylines.
    skyline->transform()->SetLocalScale(glm::vec3(1.5f));
    MakeDistant(*skyline);
    skyline->SetActive(false);
    backdrop->listSkylines.emplace_back(skyline);
  }
  page.panelFakeCity = city;
  // The routes' own skies switch with the route, whether the backdrop shows or not.
  world.CreateGameObject("SceneLook")->AddComponent<SceneLookChanger>()->listLooks = holder->routes.looks;
}

void BuildSkyPickups(World& world) {
  GameObject* pool = Modules::poolOthers.get();
  if (!pool) {
    pool = world.CreateGameObject("PoolOthers");
    world.DontDestroyOnLoad(pool);
    Modules::poolOthers = pool;
  }
  if (pool->GetComponent<HighItemsController>()) return;
  auto* sky = pool->AddComponent<HighItemsController>();
  // The trail is laid where the flying hero takes it, like the sky pickups of the pieces.
  sky->heighItems = kSkyPickupHeight;
  TrackPieceLoader models(world);
  for (int i = 0; i < kSkyCoins; ++i) {
    GameObject* coin = models.MakePickup(pool, TypeItems::coin, {0.0f, sky->heighItems, sky->farMaxItems}, "coin", true);
    coin->SetActive(false);
    sky->listCoins.emplace_back(coin);
  }
  const std::pair<TypeItems, const char*> items[] = {
      {TypeItems::magnet, "pickup_magnet"},     {TypeItems::sneaker, "pickup_sneakers"},
      {TypeItems::xpoint, "pickup_multiplier"}, {TypeItems::jetpack, "pickup_jetpack"},
      {TypeItems::hoverbike, "pickup_hoverbike"}, {TypeItems::key, "pickup_key"},
  };
  for (int copy = 0; copy < 2; ++copy)
    for (const auto& [type, model] : items) {
      GameObject* item = models.MakePickup(pool, type, {0.0f, sky->heighItems, sky->farMaxItems}, model, true);
      item->SetActive(false);
      sky->listItems.emplace_back(item);
    }
  for (int i = 0; i < kSparkles; ++i)
    sky->listParCoins.emplace_back(Burst(world, *pool, "ParCoin", {1.0f, 0.95f, 0.55f, 1.0f}, 10, 1.5f, 0.35f)->gameObject());
  for (int i = 0; i < kCoinBursts; ++i)
    sky->listParEatCoins.emplace_back(Burst(world, *pool, "ParEatCoin", {1.0f, 0.8f, 0.2f, 1.0f}, 14, 4.0f, 0.3f)->gameObject());
  for (int i = 0; i < kItemBursts; ++i)
    sky->listParEatItems.emplace_back(Burst(world, *pool, "ParEatItem", {0.5f, 0.9f, 1.0f, 1.0f}, 24, 5.0f, 0.45f)->gameObject());
  sky->audioEatCoin = Sound("EatCoin.wav");
  sky->audioEatItem = Sound("PowerUp.wav");
}

}  // namespace zv::app
