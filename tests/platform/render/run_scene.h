/*
 * Fills a World with a fixed scene and draws a matching HUD, using constants and index arithmetic
 * rather than random numbers so that repeated builds give the same layout. BuildRunScene() creates
 * the objects, mostly through AddBox(), and also overwrites the active RenderSettings, which are
 * not part of the World passed in. It returns a RunScene of handles, and DrawHud() takes its
 * textures from there, so the scene has to be built first.
 */
#pragma once
// A scene shaped like the busiest moment of a run: four track pieces with obstacles and
// scenery, 150 coins, the hero and the chaser made of boxes, a sky, dust and a HUD.
// Shared by the draw-call budget test and the frame benchmark.
#include <memory>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay_batcher.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/static_batch.h"
#include "platform/scene/world.h"

namespace zv::testscene {

// The raw pointers refer to objects that live in the World, so they must not be used after it or
// after those objects are destroyed. The textures are shared and keep themselves alive.
struct RunScene {
  Camera* camera = nullptr;
  std::vector<GameObject*> pieces;
  std::vector<GameObject*> coins;
  std::shared_ptr<Texture> hudAtlas;
  std::shared_ptr<Texture> hudIcons;
};

inline GameObject* AddBox(World& w, Transform* parent, const glm::vec3& pos, const glm::vec3& size,
                          std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
  GameObject* go = w.CreateGameObject("Box", parent);
  go->transform()->SetLocalPosition(pos);
  // Position and size are both relative to the parent, so a scaled parent would stretch its boxes;
  // the parents used below keep their default scale.
  go->transform()->SetLocalScale(size);
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return go;
}

inline RunScene BuildRunScene(World& w) {
  RunScene s;
  // Stays open until the function returns, so the whole scene is created within one batch.
  World::LifecycleBatch batch(w);
  RenderSettings& rs = RenderSettings::Active();
  // rs is a reference, so this resets the active settings themselves. Without it, values left by
  // an earlier scene would leak into this one; the values set here likewise remain after the call.
  rs = RenderSettings{};
  rs.fog = true;
  rs.fogStartDistance = 40.0f;
  rs.fogEndDistance = 160.0f;
  rs.bend.bendX = -0.4f;
  rs.bend.bendY = 0.6f;
  rs.skybox = std::make_shared<Material>(ShaderKind::Sky);

  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 4, -6});
  cam->transform()->SetEulerAngles({12, 0, 0});
  s.camera = cam->AddComponent<Camera>();
  s.camera->clearFlags = CameraClear::Skybox;
  // The track ends at 4 * 60 = 240 and the camera stands at z = -6, so the far end is about 246
  // away and stays inside this distance.
  s.camera->farClipPlane = 300.0f;
  GameObject* sun = w.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  // One box mesh and a few materials are created once and shared by pointer across the whole
  // scene, instead of one per object.
  auto box = Mesh::Box();
  auto ground = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.45f, 0.42f, 0.4f, 1));
  auto rail = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.6f, 0.6f, 0.65f, 1));
  auto wall = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.8f, 0.7f, 0.55f, 1));
  auto roof = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.7f, 0.3f, 0.25f, 1));
  auto barrier = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.9f, 0.2f, 0.2f, 1));
  auto train = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.2f, 0.4f, 0.8f, 1));
  auto coinMat = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(1.0f, 0.85f, 0.1f, 1));
  auto coinMesh = Mesh::Sphere(0.4f, 10, 6);
  auto shadow = std::make_shared<Material>(ShaderKind::Transparent, glm::vec4(0, 0, 0, 0.4f));

  constexpr float kPieceLength = 60.0f;
  for (int p = 0; p < 4; ++p) {
    GameObject* piece = w.CreateGameObject("Piece" + std::to_string(p));
    // A piece has its origin at its near end: pieces start at z = 0, 60, 120 and 180, and long
    // parts are centred at half the length to span the piece.
    piece->transform()->SetPosition({0, 0, static_cast<float>(p) * kPieceLength});
    Transform* pt = piece->transform();
    // Scenery: ground, rails, houses on both sides (batched per piece).
    AddBox(w, pt, {0, -0.25f, kPieceLength / 2}, {9, 0.5f, kPieceLength}, box, ground);
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
      AddBox(w, pt, {x, 0.1f, kPieceLength / 2}, {0.2f, 0.2f, kPieceLength}, box, rail);
    for (int h = 0; h < 6; ++h) {
      for (float side : {-1.0f, 1.0f}) {
        // House centres run from 5 to 55. Walls are 8 deep, so the row covers 1 to 59 and stays
        // within its piece, with gaps of 2 between walls.
        const float z = 5.0f + static_cast<float>(h) * 10.0f;
        AddBox(w, pt, {side * 9.0f, 3, z}, {6, 6, 8}, box, wall);
        AddBox(w, pt, {side * 9.0f, 6.5f, z}, {6.5f, 1, 8.5f}, box, roof);
      }
    }
    // At this point the piece holds just its 29 scenery boxes: ground, 4 rails, and 12 houses of
    // two boxes each. Obstacles and coins are parented later, so that they are not among the
    // children when this runs.
    StaticBatch::Combine(*piece);
    // Obstacles stay separate: the game switches them on and off per run.
    for (int o = 0; o < 6; ++o) {
      const float z = 8.0f + static_cast<float>(o) * 9.0f;
      // o % 3 - 1 cycles through -1, 0, 1, giving lanes at -2, 0 and 2. Even o builds a barrier
      // and odd o a train, so over six obstacles each lane gets one of both.
      const float lane = static_cast<float>(o % 3 - 1) * 2.0f;
      GameObject* obstacle = w.CreateGameObject("Obstacle", pt);
      obstacle->transform()->SetLocalPosition({lane, 0, z});
      if (o % 2 == 0) {
        AddBox(w, obstacle->transform(), {0, 0.5f, 0}, {1.6f, 0.2f, 0.2f}, box, barrier);
        AddBox(w, obstacle->transform(), {-0.7f, 0.25f, 0}, {0.15f, 0.5f, 0.15f}, box, rail);
        AddBox(w, obstacle->transform(), {0.7f, 0.25f, 0}, {0.15f, 0.5f, 0.15f}, box, rail);
      } else {
        AddBox(w, obstacle->transform(), {0, 1.5f, 0}, {1.8f, 3, 8}, box, train);
        AddBox(w, obstacle->transform(), {0, 3.1f, 0}, {1.6f, 0.2f, 7.6f}, box, rail);
      }
    }
    s.pieces.push_back(piece);
  }
  for (int c = 0; c < 150; ++c) {
    GameObject* coin = w.CreateGameObject("Coin", s.pieces[static_cast<size_t>(c % 4)]->transform());
    // Coins are dealt to the pieces in turn, and the integer division c / 4 is the row within the
    // piece. The last coin, c = 149, goes to piece 1, lane 2, row 37, at z = 2 + 37 * 1.5 = 57.5,
    // still inside the 60 units.
    coin->transform()->SetLocalPosition({static_cast<float>(c % 3 - 1) * 2.0f, 1.0f, 2.0f + static_cast<float>(c / 4) * 1.5f});
    coin->AddComponent<MeshRenderer>(coinMesh, coinMat);
    s.coins.push_back(coin);
  }
  // Hero and chaser: ten boxes each in a few colours, with blob shadows.
  auto skin = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.95f, 0.75f, 0.6f, 1));
  auto cloth = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.2f, 0.7f, 0.3f, 1));
  auto dark = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0.15f, 0.15f, 0.2f, 1));
  for (float z : {2.0f, -2.0f}) {
    GameObject* body = w.CreateGameObject(z > 0 ? "Hero" : "Chaser");
    body->transform()->SetPosition({0, 0, z});
    Transform* bt = body->transform();
    AddBox(w, bt, {0, 1.2f, 0}, {0.6f, 0.7f, 0.35f}, box, cloth);
    AddBox(w, bt, {0, 1.8f, 0}, {0.4f, 0.4f, 0.4f}, box, skin);
    AddBox(w, bt, {0, 2.05f, 0}, {0.45f, 0.12f, 0.45f}, box, dark);
    for (float side : {-1.0f, 1.0f}) {
      AddBox(w, bt, {side * 0.4f, 1.2f, 0}, {0.15f, 0.6f, 0.15f}, box, cloth);
      AddBox(w, bt, {side * 0.4f, 0.85f, 0}, {0.12f, 0.12f, 0.12f}, box, skin);
      AddBox(w, bt, {side * 0.15f, 0.5f, 0}, {0.2f, 0.7f, 0.2f}, box, dark);
    }
    // Raised slightly above y = 0 so the shadow does not lie in the same plane as the ground's
    // top.
    AddBox(w, bt, {0, 0.02f, 0}, {0.9f, 0.01f, 0.9f}, box, shadow);
  }
  GameObject* dust = w.CreateGameObject("Dust");
  dust->transform()->SetPosition({0, 0.2f, 1.5f});
  auto* ps = dust->AddComponent<ParticleSystem>();
  // 40 per second living 0.6 s settles at about 24 live particles.
  ps->emissionRate = 40.0f;
  ps->startLifetime = 0.6f;
  ps->material = std::make_shared<Material>(ShaderKind::Additive, glm::vec4(1, 0.9f, 0.7f, 0.5f));

  auto atlas = std::vector<uint8_t>(64 * 64 * 4, 200);
  s.hudAtlas = std::make_shared<Texture>(64, 64, atlas);
  // The move empties atlas, so it has to come after the first use. The pixels are equal, but two
  // separate textures keep the HUD from drawing everything with one.
  s.hudIcons = std::make_shared<Texture>(64, 64, std::move(atlas));
  return s;
}

// The HUD: score panels, counters, power-up timers, pause button: about twenty quads.
inline void DrawHud(OverlayBatcher& o, const RunScene& s) {
  // Twenty calls, in painting order: the small quads come after the panels they lie on, and the
  // radial fills use amounts 0.3, 0.6 and 0.9. The texture goes from hudAtlas to hudIcons and back
  // to hudAtlas, so the final quad cannot merge with the first group without changing that order.
  for (int i = 0; i < 4; ++i)
    o.DrawNineSlice({10.0f, 740.0f - 50.0f * static_cast<float>(i), 200, 44}, {0, 0, 0, 0.5f}, s.hudAtlas,
                    {8, 8, 8, 8});
  for (int i = 0; i < 8; ++i)
    o.DrawQuad({20.0f + 22.0f * static_cast<float>(i), 750, 20, 28}, {1, 1, 1, 1}, s.hudAtlas, {0.5f, 0.5f, 0.1f, 0.1f});
  for (int i = 0; i < 4; ++i)
    o.DrawQuad({400, 700.0f - 60.0f * static_cast<float>(i), 48, 48}, {1, 1, 1, 1}, s.hudIcons);
  for (int i = 0; i < 3; ++i)
    o.DrawFilled({340, 700.0f - 60.0f * static_cast<float>(i), 48, 48}, {1, 0.8f, 0.2f, 1}, s.hudIcons,
                 {0, 0, 1, 1}, FillMethod::Radial360, 0.3f * static_cast<float>(i + 1));
  o.DrawQuad({420, 20, 50, 50}, {1, 1, 1, 0.8f}, s.hudAtlas);
}

}  // namespace zv::testscene
