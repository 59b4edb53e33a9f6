/*
 * Builds a self-contained scene without the game's own logic: a street of blocks, rows of coins, a
 * running hero, a line of text per language, and music. The hero and camera stay where they are;
 * the sense of running comes from Stream, which moves the children of the track and of the coins
 * towards the camera and sends them back to the far end. Models that cannot be read are replaced
 * by blocks, and missing music is logged and left out.
 */
#include "app/scenes/showcase_scene.h"

#include "app/scenes/city_look.h"
#include "platform/animation/animation.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/model_prefab.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/device/random.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

constexpr float kLaneWidth = 5.0f;
// Both the length of street laid and the distance a piece jumps when it wraps. It has to stay a
// multiple of the 20-unit slabs, 16 of them now, or a seam opens.
constexpr float kTrackLength = 320.0f;

// Turns its object about y, as pickups do.
class Spin final : public Behaviour {
 public:
  float degreesPerSecond = 180.0f;
  void Update() override {
    transform()->Rotate({0, degreesPerSecond * Engine::Current().time().deltaTime(), 0});
  }
};

// Streams its children towards the camera and wraps them round, as the track does.
class Stream final : public Behaviour {
 public:
  float speed = 18.0f;
  void Update() override {
    const float dz = speed * Engine::Current().time().deltaTime();
    for (Transform* child : transform()->children()) {
      glm::vec3 p = child->localPosition();
      p.z -= dz;
      // Adds the full length instead of setting a fixed z, so the overshoot is kept and spacing
      // holds: -20.3 becomes 299.7. By then a building, 16 long, ends near z -12, already behind
      // the camera at -11.
      if (p.z < -20.0f) p.z += kTrackLength;
      child->SetLocalPosition(p);
    }
  }
};

GameObject* Block(World& world, const char* name, Transform* parent, glm::vec3 position, glm::vec3 size,
                  glm::vec4 colour, ShaderKind shader = ShaderKind::LitVertexColor) {
  GameObject* go = world.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(position);
  go->AddComponent<MeshRenderer>(Mesh::Box(size), std::make_shared<Material>(shader, colour));
  return go;
}


void BuildTrack(World& world) {
  GameObject* track = world.CreateGameObject("Track");
  track->AddComponent<Stream>();
  Random& rng = Random::Global();
  const glm::vec4 building[] = {{0.93f, 0.55f, 0.35f, 1}, {0.42f, 0.62f, 0.86f, 1}, {0.95f, 0.82f, 0.45f, 1},
                                {0.62f, 0.8f, 0.55f, 1},  {0.85f, 0.5f, 0.62f, 1},  {0.7f, 0.7f, 0.78f, 1}};
  for (float z = 0; z < kTrackLength; z += 20.0f) {
    Block(world, "Ground", track->transform(), {0, -0.5f, z}, {3 * kLaneWidth + 2, 1, 20}, {0.46f, 0.44f, 0.42f, 1});
    // Two rails per lane, 1.1 either side of its middle: the right lane, centred on x 5, has them
    // at 3.9 and 6.1.
    for (int lane = -1; lane <= 1; ++lane)
      for (float side : {-1.1f, 1.1f})
        Block(world, "Rail", track->transform(), {lane * kLaneWidth + side, 0.08f, z}, {0.25f, 0.16f, 20},
              {0.78f, 0.78f, 0.82f, 1});
    for (float side : {-1.0f, 1.0f}) {
      const float h = rng.Range(8.0f, 26.0f);
      // The index must stay within 0 to 5, so this bound has to follow the number of colours in
      // the array.
      const glm::vec4 c = building[rng.Range(0, 6)];
      // The centre lies 14.5 from the middle of the track (7.5 + 7) and the block is 10 wide, so
      // its near face is at 9.5, one unit clear of the ground's edge at 8.5.
      Block(world, "Building", track->transform(), {side * (3 * kLaneWidth / 2 + 7), h / 2, z + 10}, {10, h, 16}, c);
    }
  }
  // Coins in a row on each lane, in arcs that a jump would follow.
  ModelPrefab coinModel = LoadModelPrefab(world, "models/coin.glb", "CoinModel");
  GameObject* coins = world.CreateGameObject("Coins");
  // A second Stream with the same default speed keeps the coins in step with the street; changing
  // only one would make them drift apart.
  coins->AddComponent<Stream>();
  // Ten coins in turn go to each lane, 2 units apart. Coin 25 falls in the right lane at z 62,
  // about 2.7 high. The angle runs from 0 to 3.15 within a group, close to half a circle, so each
  // arc starts and ends near 1.2. The last coin is at z 310, inside the track length, so the rows
  // do not overlap after wrapping.
  for (int i = 0; i < 150; ++i) {
    const int lane = (i / 10) % 3 - 1;
    const float z = 12.0f + static_cast<float>(i) * 2.0f;
    GameObject* coin = coinModel.ok() ? world.Instantiate(*coinModel.root, coins->transform())
                                      : Block(world, "Coin", coins->transform(), {}, {1, 1, 0.2f}, {1, 0.82f, 0.2f, 1});
    coin->transform()->SetLocalPosition({lane * kLaneWidth, 1.2f + 1.5f * std::sin(static_cast<float>(i % 10) * 0.35f), z});
    coin->AddComponent<Spin>();
  }
}

// The hero model running its clip; blocks stand in when the model cannot be read.
void BuildHero(World& world) {
  ModelPrefab hero = LoadModelPrefab(world, "models/hero.glb", "HeroModel", {"Run", "Idle"});
  if (!hero.ok()) {
    Log("showcase: " + hero.error);
    GameObject* stand = world.CreateGameObject("Hero");
    Block(world, "Body", stand->transform(), {0, 1.35f, 0}, {1.0f, 1.2f, 0.6f}, {0.95f, 0.3f, 0.25f, 1});
    Block(world, "Head", stand->transform(), {0, 2.25f, 0}, {0.6f, 0.6f, 0.6f}, {0.96f, 0.78f, 0.62f, 1});
    return;
  }
  GameObject* runner = world.Instantiate(*hero.root);
  runner->SetName("Hero");
  // A model without an Animation is still shown, only without its running motion.
  if (auto* clips = runner->GetComponent<Animation>()) clips->Play("Run");
}

void BuildMusic(World& world) {
  std::string error;
  AudioClip::Ptr music = AudioClip::LoadFile(AssetPaths::Resolve("sounds/BackgroundLoop.ogg").string(), &error);
  if (!music) {
    Log("showcase: " + error);
    return;
  }
  GameObject* go = world.CreateGameObject("Music");
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(music);
  source->SetLoop(true);
  source->SetVolume(0.6f);
  source->Play();
}

void BuildCamera(World& world) {
  GameObject* cam = world.CreateGameObject("MainCamera");
  cam->transform()->SetPosition({0, 7.5f, -11.0f});
  cam->transform()->SetEulerAngles({16, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClear::Skybox;
  // Wrapped pieces come back near z 300, about 311 ahead of the camera, so they are within this
  // limit; a much longer track would need it raised.
  camera->farClipPlane = 400.0f;
  GameObject* sun = world.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({50, -35, 0});
  sun->AddComponent<Light>();
}

// One line per language: its own word for the game's call to play, in its title or body font.
void BuildLanguageLines(World& world) {
  struct Line {
    const char* font;
    const char* text;
  };
  const Line lines[] = {
      {"en-Title", "<color=orange>Zelvoran</color> - Tap to play"},
      {"ru-Body", "Нажмите, чтобы играть"},
      {"fr-Body", "Touchez pour jouer"},
      {"de-Body", "Tippen zum Spielen"},
      {"es-Body", "Toca para jugar"},
      {"pt-Body", "Toque para jogar"},
      {"ar-Body", "المس للعب الآن"},
      {"ja-Body", "タップしてプレイ"},
      {"ko-Body", "탭하여 플레이"},
      {"zh-Body", "点击开始游戏"},
      {"vi-Body", "Chạm để chơi ngay"},
  };
  GameObject* canvasObject = CreateUiObject(world, "Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* panel = CreateUiObject(world, "Panel", canvasObject->transform());
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->sprite = "UI/Panel";
  panelImage->type = Image::Type::Sliced;
  panelImage->color = {0.08f, 0.1f, 0.18f, 0.62f};
  panel->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {440, 312}, {0, -166});
  float y = -22.0f;
  for (const Line& l : lines) {
    GameObject* go = CreateUiObject(world, "Line", panel->transform());
    go->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {420, 26}, {0, y});
    auto* text = go->AddComponent<Text>();
    text->font = l.font;
    text->text = l.text;
    text->fontSize = 19;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
    y -= 26.0f;
  }
}

}  // namespace

// The builders share only the world and do not look up one another's objects.
void BuildShowcaseScene(World& world) {
  ApplyCityLook();
  BuildTrack(world);
  BuildHero(world);
  BuildCamera(world);
  BuildLanguageLines(world);
  BuildMusic(world);
}

}  // namespace zv::app
