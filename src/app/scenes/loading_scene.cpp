#include "app/scenes/loading_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/version.h"
#include "core/list_resources_game.h"
#include "core/load_controller.h"
#include "core/load_data_game.h"
#include "core/quit_on_escape_or_back.h"
#include "core/run_effect_panel.h"
#include "core/text_loading.h"
#include "localisation/all_languages.h"
#include "missions/mission_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/log/log.h"
#include "world/track_setup.h"

namespace zv::app {
namespace {

constexpr const char* kBackdrop = "Loading/Backdrop";
constexpr const char* kBar = "Loading/Bar";

const glm::vec4 kBarStart{1.0f, 0.48f, 0.16f, 1.0f};  // warm orange while little is built
const glm::vec4 kBarEnd{0.32f, 0.9f, 0.45f, 1.0f};    // fresh green when ready

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The pictures of this screen are drawn here rather than shipped: a night-sky gradient and a
// capsule for the bar.
void RegisterPictures() {
  TextureLibrary& library = TextureLibrary::Global();
  if (!library.Find(kBackdrop)) {
    constexpr int kHeight = 256;
    const glm::vec3 top{0.16f, 0.11f, 0.36f}, middle{0.07f, 0.08f, 0.22f}, bottom{0.02f, 0.03f, 0.08f};
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y) {  // rows top first
      const float t = static_cast<float>(y) / (kHeight - 1);
      const glm::vec3 c = t < 0.55f ? glm::mix(top, middle, t / 0.55f) : glm::mix(middle, bottom, (t - 0.55f) / 0.45f);
      for (int x = 0; x < 2; ++x) rgba.insert(rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
    }
    library.Register(kBackdrop, std::make_shared<Texture>(2, kHeight, std::move(rgba)));
  }
  if (!library.Find(kBar)) {
    // Drawn at the bar's own proportions, so the filled part keeps round ends.
    constexpr int kW = 360, kH = 24;
    constexpr float r = kH * 0.5f;
    std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4, 255);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float cx = std::clamp(px, r, kW - r);
        const float d = std::hypot(px - cx, py - r) - (r - 0.5f);
        // A little lighter along the top edge: the bar reads as a rounded tube.
        const float shade = 0.82f + 0.18f * (1.0f - py / kH);
        uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
        p[0] = p[1] = p[2] = Byte(shade);
        p[3] = Byte(0.5f - d);
      }
    library.Register(kBar, std::make_shared<Texture>(kW, kH, std::move(rgba)));
  }
}

GameObject* Ui(World& world, const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
               glm::vec2 position = {0, 0}) {
  GameObject* go = CreateUiObject(world, name, parent);
  go->GetComponent<RectTransform>()->Place(anchor, size, position);
  return go;
}

Image* Picture(GameObject* go, const char* sprite, glm::vec4 colour, Image::Type type = Image::Type::Simple) {
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->type = type;
  image->color = colour;
  image->raycastTarget = false;
  return image;
}

Text* Label(GameObject* go, const std::string& text, const std::string& font, int size, glm::vec4 colour,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->font = font;
  label->fontSize = size;
  label->color = colour;
  label->alignment = alignment;
  label->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  label->raycastTarget = false;
  return label;
}

// The screen's opening: the title grows in, then the controller is told to start; after that
// the title breathes gently while the bar fills.
std::shared_ptr<AnimatorController> OpeningAnimation() {
  auto open = std::make_shared<AnimationClip>("Open", 0.7f);
  open->AddScaleCurve("Title", {{0.0f, glm::vec3(0.55f)}, {0.45f, glm::vec3(1.08f)}, {0.7f, glm::vec3(1.0f)}});
  open->AddScaleCurve("Bar", {{0.0f, glm::vec3(0.0f, 1.0f, 1.0f)}, {0.3f, glm::vec3(0.0f, 1.0f, 1.0f)},
                              {0.7f, glm::vec3(1.0f)}});
  open->AddEvent(0.7f, "CallStart");
  auto idle = std::make_shared<AnimationClip>("Idle", 2.4f);
  idle->wrapMode = WrapMode::Loop;
  idle->AddScaleCurve("Title", {{0.0f, glm::vec3(1.0f)}, {1.2f, glm::vec3(1.035f)}, {2.4f, glm::vec3(1.0f)}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Open", open);
  controller->AddState("Idle", idle, true);
  controller->AddExitTransition("Open", "Idle");
  controller->SetDefaultState("Open");
  return controller;
}

// A glow that sweeps over the screen when the bar is full, on the way to the main scene.
std::shared_ptr<AnimatorController> PanelAnimation() {
  auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
  idle->AddScaleCurve("Glow", {{0.0f, glm::vec3(0.0f)}});
  auto close = std::make_shared<AnimationClip>("Close", 0.6f);
  close->AddScaleCurve("Glow", {{0.0f, glm::vec3(0.2f)}, {0.6f, glm::vec3(7.0f)}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", idle);
  controller->AddState("Open", close);
  controller->AddState("Close", close);
  controller->AddTriggerTransition("Idle", "Open", "TriOpen");
  controller->AddTriggerTransition("Idle", "Close", "TriClose");
  controller->AddTriggerTransition("Open", "Close", "TriClose");
  controller->SetDefaultState("Idle");
  return controller;
}

void BuildBackdrop(World& world, Transform* canvas) {
  GameObject* sky = CreateUiObject(world, "Background", canvas);
  sky->GetComponent<RectTransform>()->Stretch();
  Picture(sky, kBackdrop, {1, 1, 1, 1});
  // Soft city lights behind the title.
  Picture(Ui(world, "GlowWarm", canvas, {0.5f, 0.62f}, {560, 420}, {-90, 0}), "UI/Glow", {1.0f, 0.42f, 0.2f, 0.28f});
  Picture(Ui(world, "GlowCool", canvas, {0.5f, 0.62f}, {520, 400}, {120, -40}), "UI/Glow", {0.35f, 0.45f, 1.0f, 0.26f});
  Picture(Ui(world, "GlowGround", canvas, {0.5f, 0.0f}, {900, 360}), "UI/Glow", {0.45f, 0.25f, 0.85f, 0.22f});
  // A skyline along the bottom: blocks of different heights, a few lit windows.
  const float heights[] = {92, 138, 74, 176, 116, 84, 156, 104, 70, 130, 96};
  const float widths[] = {46, 38, 52, 34, 44, 50, 36, 42, 54, 40, 48};
  float x = -10.0f;
  GameObject* city = Ui(world, "Skyline", canvas, {0.0f, 0.0f}, {0, 0});
  for (size_t i = 0; x < 500.0f; ++i) {
    const float h = heights[i % std::size(heights)], w = widths[i % std::size(widths)];
    GameObject* block = Ui(world, "Building", city->transform(), {0, 0}, {w, h}, {x + w * 0.5f, h * 0.5f});
    Picture(block, "UI/White", {0.045f, 0.045f, 0.12f, 1.0f});
    for (float wy = h - 22.0f; wy > 14.0f; wy -= 26.0f)
      if ((static_cast<int>(wy) + static_cast<int>(i) * 7) % 3 != 0)
        Picture(Ui(world, "Window", block->transform(), {0.5f, 0.0f}, {6, 8}, {((i + static_cast<size_t>(wy)) % 2 ? -8.0f : 8.0f), wy}),
                "UI/White", {1.0f, 0.78f, 0.38f, 0.55f});
    x += w + 4.0f;
  }
}

void BuildTitle(World& world, Transform* canvas) {
  const std::string& titleFont = AllLanguages::listFontLangA.front();  // the game's name is always in Latin type
  GameObject* title = Ui(world, "Title", canvas, {0.5f, 0.64f}, {460, 140});
  GameObject* shadow = Ui(world, "Shadow", title->transform(), {0.5f, 0.5f}, {460, 140}, {4, -6});
  Label(shadow, AllLanguages::gameName, titleFont, 86, {0.05f, 0.02f, 0.12f, 0.75f});
  GameObject* face = Ui(world, "Name", title->transform(), {0.5f, 0.5f}, {460, 140});
  Label(face, AllLanguages::gameName, titleFont, 86, {1.0f, 0.78f, 0.22f, 1.0f});
  GameObject* line = Ui(world, "Underline", title->transform(), {0.5f, 0.5f}, {240, 8}, {0, -58});
  Picture(line, kBar, {1.0f, 0.45f, 0.2f, 0.9f});
}

}  // namespace

void BuildLoadingScene(World& world) {
  RegisterPictures();

  GameObject* cameraObject = world.CreateGameObject("LoadingCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0.02f, 0.03f, 0.08f, 1.0f};

  // Start-up: the save record first (LoadDataGame works in Awake), then the resources.
  GameObject* startUp = world.CreateGameObject("StartUp");
  GameObject* resources = world.CreateGameObject("ListResources");
  startUp->AddComponent<LoadDataGame>()->listResources = resources;
  startUp->AddComponent<QuitOnEscapeOrBack>();
  auto* registry = startUp->AddComponent<ListResourcesGame>();
  registry->listFontLangA = AllLanguages::listFontLangA;
  registry->listFontLangB = AllLanguages::listFontLangB;
  // Sprite names; the pictures are registered with the pages that show them.
  // The item timers pick these by position: hoverboard, sneakers, magnet, jetpack, x2, hoverbike.
  registry->listIconItem = {"Icons/Hoverboard", "Icons/Sneaker", "Icons/Magnet", "Icons/Jetpack", "Icons/XPoint",
                            "Icons/Hoverbike"};
  registry->listIconBonus = {"Icons/Coin", "Icons/Key", "Icons/Hoverboard", "Icons/HeadStart", "Icons/ScoreBooster",
                             "Icons/MysteryBox"};
  registry->listMissions = MissionCatalogue::Missions(world);
  registry->listChallenge = MissionCatalogue::Letters(world);
  registry->iconHeadStart = "Icons/HeadStart";
  registry->iconScoreBooster = "Icons/ScoreBooster";
  registry->iconAvatarNull = "Icons/AvatarNull";
  registry->LoadSoundsFromAssets();
  registry->audioSource = Modules::audioSource.empty() || !Modules::audioSource.front()
                              ? ListResourcesGame::CreateAudioPool(world)
                              : Modules::audioSource;  // a second visit keeps the players it made

  // The pools outlive this scene; the controller marks them so when it starts.
  GameObject* poolTerrains = Modules::poolTerrains ? Modules::poolTerrains.get() : world.CreateGameObject("PoolTerrains");
  if (std::string error; !PrepareTrackPool(world, *poolTerrains, &error)) Log("track: " + error);
  GameObject* poolOthers = Modules::poolOthers ? Modules::poolOthers.get() : world.CreateGameObject("PoolOthers");

  // The screen.
  GameObject* screen = CreateUiObject(world, "LoadingScreen");
  screen->AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::Expand;  // whole on a landscape window
  Transform* canvas = screen->transform();
  BuildBackdrop(world, canvas);
  BuildTitle(world, canvas);

  GameObject* bar = Ui(world, "Bar", canvas, {0.5f, 0.0f}, {372, 36}, {0, 320});
  Picture(Ui(world, "Shadow", bar->transform(), {0.5f, 0.5f}, {392, 58}, {0, -3}), "UI/PanelShadow", {0, 0, 0, 0.7f},
          Image::Type::Sliced);
  Picture(Ui(world, "Track", bar->transform(), {0.5f, 0.5f}, {372, 36}), "UI/Panel", {0.02f, 0.02f, 0.07f, 0.85f},
          Image::Type::Sliced)
      ->border = glm::vec4(18);
  Image* fill = Picture(Ui(world, "Fill", bar->transform(), {0.5f, 0.5f}, {360, 24}), kBar, kBarStart, Image::Type::Filled);
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->SetFillAmount(0.0f);

  GameObject* loadingLabel = Ui(world, "TextLoading", canvas, {0.5f, 0.0f}, {300, 34}, {0, 370});
  Text* loadingText = Label(loadingLabel, AllLanguages::Get(AllLanguages::topLoading, Modules::indexLanguage),
                            AllLanguages::listFontLangA.front(), 24, {0.92f, 0.93f, 1.0f, 1.0f});
  auto* dots = loadingLabel->AddComponent<TextLoading>();
  dots->textLoading = loadingText;

  GameObject* wait = Ui(world, "TextWaitAMoment", canvas, {0.5f, 0.0f}, {400, 30}, {0, 276});
  registry->textWaitAMoment = Label(wait, "", AllLanguages::listFontLangB.front(), 18, {0.7f, 0.73f, 0.88f, 1.0f});

  GameObject* version = Ui(world, "TextVersion", canvas, {1.0f, 0.0f}, {160, 24}, {-88, 18});
  Label(version, GameVersion(), AllLanguages::listFontLangB.front(), 15, {0.6f, 0.62f, 0.78f, 0.85f},
        TextAnchor::MiddleRight);

  // Full bar: the transition panel, shown by the controller.
  GameObject* panel = CreateUiObject(world, "EffectPanel", canvas);
  panel->GetComponent<RectTransform>()->Stretch();
  Picture(Ui(world, "Glow", panel->transform(), {0.5f, 338.0f / 800.0f}, {300, 300}), "UI/Glow", {0.8f, 1.0f, 0.85f, 1.0f});
  panel->AddComponent<Animator>()->SetController(PanelAnimation());
  panel->AddComponent<RunEffectPanel>()->startOpen = false;
  panel->SetActive(false);

  auto* controller = screen->AddComponent<LoadController>();
  controller->poolTerrains = poolTerrains;
  controller->poolOthers = poolOthers;
  controller->imgProgress = fill;
  controller->colorStart = kBarStart;
  controller->colorEnd = kBarEnd;
  controller->effectPanel = panel;
  // The opening animation's last event calls CallStart on the controller.
  screen->AddComponent<Animator>()->SetController(OpeningAnimation());
  // The dots start on the first frame, once the start-up has read the save and chosen the
  // language (a first start in Arabic says so in Arabic).
  dots->Invoke("CallStart", 0.0f, [dots] {
    dots->CallStart();
    if (dots->textLoading) dots->textLoading->text = dots->originText;
  });
}

}  // namespace zv::app
