#include "app/scenes/main_game_effects.h"

#include <functional>
#include <memory>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"

namespace zv::app {
namespace {

// Effects wait to be played: none runs on its own.
GameObject* Effect(World& world, const std::string& name, Transform* parent, glm::vec3 at,
                   const std::function<void(ParticleSystem&)>& tune) {
  GameObject* go = world.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* p = go->AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->loop = false;
  p->material = std::make_shared<Material>(ShaderKind::Additive);
  tune(*p);
  return go;
}

// A burst of sparkles, the pickups' feedback: colour, count, speed, size.
std::function<void(ParticleSystem&)> Sparkle(glm::vec4 colour, int count, float speed, float size, uint32_t seed) {
  return [=](ParticleSystem& p) {
    p.duration = 0.4f;
    p.burstCount = count;
    p.emissionRate = 0.0f;
    p.startLifetime = 0.4f;
    p.startLifetimeRandom = 0.12f;
    p.startSpeed = speed;
    p.startSpeedRandom = speed * 0.5f;
    p.startSize = size;
    p.startSizeRandom = size * 0.3f;
    p.endSizeFactor = 0.1f;
    p.startColor = colour;
    p.endColor = {colour.r, colour.g, colour.b, 0.0f};
    p.coneAngle = 180.0f;
    p.shapeRadius = 0.3f;
    p.seed = seed;
  };
}

}  // namespace

GameObject* MakeWallSparks(World& world, Transform* board, glm::vec3 rail, const std::string& name) {
  GameObject* sparks = Effect(world, name, board, rail, [rail](ParticleSystem& p) {
    p.duration = 0.5f;
    p.burstCount = 24;
    p.emissionRate = 70.0f;
    p.startLifetime = 0.35f;
    p.startLifetimeRandom = 0.1f;
    p.startSpeed = 7.0f;
    p.startSpeedRandom = 3.0f;
    p.startSize = 0.09f;
    p.endSizeFactor = 0.3f;
    p.startColor = {1.0f, 0.9f, 0.45f, 1.0f};
    p.endColor = {1.0f, 0.35f, 0.05f, 0.0f};
    p.gravityModifier = 1.2f;
    p.coneAngle = 30.0f;
    p.seed = rail.x < 0.0f ? 17u : 18u;
  });
  // Thrown backwards and out over the wall side, the way the board scrapes.
  sparks->transform()->SetLocalEulerAngles({-20.0f, rail.x < 0.0f ? 205.0f : 155.0f, 0.0f});
  return sparks;
}

void BuildEffects(World& world, PageMainGame& page, GameObject& camera) {
  // A revive puts the hero back in the middle lane: the burst waits there.
  page.parReborn = Effect(world, "ParReborn", nullptr, {0.0f, 1.2f, 0.0f}, [](ParticleSystem& p) {
    Sparkle({0.55f, 0.95f, 1.0f, 1.0f}, 90, 7.0f, 0.35f, 5)(p);
    p.duration = 0.9f;
    p.startLifetime = 0.9f;
    p.shapeRadius = 0.6f;
    p.gravityModifier = -0.15f;  // the glitter floats up
  });
  page.parSkisCollider = Effect(world, "ParSkisCollider", nullptr, {0.0f, 0.4f, 0.0f}, [](ParticleSystem& p) {
    Sparkle({1.0f, 0.6f, 0.15f, 1.0f}, 60, 9.0f, 0.22f, 6)(p);
    p.duration = 0.8f;
    p.startLifetime = 0.8f;
    p.coneAngle = 70.0f;
    p.gravityModifier = 2.0f;  // the board's pieces fall
    p.endColor = {0.3f, 0.3f, 0.35f, 0.0f};
  });
  // Streaks rushing past the lens; they ride with the camera, so they stay on screen.
  GameObject* lines = Effect(world, "ParSpeedFly", camera.transform(), {0.0f, 0.0f, 28.0f}, [](ParticleSystem& p) {
    p.loop = true;
    p.duration = 1.0f;
    p.emissionRate = 90.0f;
    p.startLifetime = 0.45f;
    p.startSpeed = 60.0f;
    p.startSize = 0.07f;
    p.startColor = {1.0f, 1.0f, 1.0f, 0.8f};
    p.endColor = {0.8f, 0.9f, 1.0f, 0.0f};
    p.coneAngle = 4.0f;
    p.shapeRadius = 7.0f;
    p.worldSpace = false;
    p.seed = 7;
  });
  lines->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  page.parSpeedFly = lines;
}

}  // namespace zv::app
