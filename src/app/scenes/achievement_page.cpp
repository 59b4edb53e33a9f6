/*
 * Builds the achievement page and the online helpers. BuildAchievementPage creates a
 * PageAchievement component first and hands it to the section builders, which store the widgets
 * they make in its fields and tie the buttons to its handlers. Its language call comes after them,
 * when those fields are set, and the page is returned hidden. BuildOnlineHelpers is separate: it
 * makes one lasting holder that Modules::listResources remembers between visits.
 */
#include "app/scenes/achievement_page.h"

#include "app/scenes/main_game_ui.h"
#include "app/scenes/ranking_board_builder.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "localisation/all_languages.h"
#include "localisation/mirror_for_reading.h"
#include "online/get_country_player.h"
#include "online/load_list_enemy.h"
#include "online/page_achievement.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr float kWidth = 456;
constexpr glm::vec2 kBoardSize{kWidth - 24, 300};
constexpr glm::vec4 kSoft{0.78f, 0.82f, 0.95f, 1};
constexpr const char* kStageTexture = "Achievement/HeroStage";
constexpr glm::vec3 kStagePoint{0.0f, -300.0f, 0.0f};

Image* Icon(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, float size, glm::vec2 pos,
            const std::string& sprite) {
  auto* image = Node(world, name, parent, anchor, glm::vec2(size), pos)->AddComponent<Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  // Icons are decoration and must not catch touches meant for what lies under them.
  image->raycastTarget = false;
  return image;
}

void BuildSummary(World& world, Transform* root, PageAchievement* c) {
  GameObject* card = Panel(world, "Summary", root, {0.5f, 1.0f}, {kWidth, 190}, {0, -96}, kCard);
  card->AddComponent<MirrorForReading>();  // the run's score first, at the right in Arabic
  Transform* t = card->transform();
  const glm::vec2 top{0.5f, 1.0f};
  // The run (or the best score and the wallet from the menu) on the left, counting up.
  c->textScore = Label(world, "TextScore", t, top, {170, 28}, {-140, -14}, "", 20, kSoft);
  c->textHighScore = Label(world, "TextHighScore", t, top, {180, 60}, {-140, -42}, "0", 44, kWhite);
  Icon(world, "IconCoinRun", t, top, 32, {-190, -106}, "Icons/Coin");
  c->textHighCoin = Label(world, "TextHighCoin", t, top, {130, 36}, {-100, -104}, "0", 30, kGold);
  // The hero stands in the middle, seen by the page's own camera.
  auto* stage = Node(world, "HeroStage", t, top, {110, 150}, {8, -4})->AddComponent<RawImage>();
  // Only the name links this image to its picture: BuildHeroStage, which runs later, registers the
  // render texture under the same name.
  stage->texture = kStageTexture;
  stage->raycastTarget = false;
  c->textHighCoin->alignment = TextAnchor::MiddleLeft;

  // The best score and the wallet on the right.
  struct Line {
    const char* icon;
    const char* name;
    // Address of the component's own field, so the loop can store each new label straight into the
    // page.
    Ref<Text>* field;
    const char* glyph;
  };
  const Line lines[] = {{nullptr, "FbScore", &c->fbScore, "👑"},
                        {"Icons/Coin", "TextCoin", &c->textCoin, nullptr},
                        {"Icons/Key", "TextKey", &c->textKey, nullptr}};
  // The three rows land at -18, -56 and -94.
  float y = -18;
  for (const Line& line : lines) {
    // A row without an icon draws its glyph as a text label instead, and its value turns gold.
    if (line.icon) Icon(world, std::string("Icon") + line.name, t, top, 28, {82, y - 2}, line.icon);
    else Label(world, "Crown", t, top, {36, 32}, {82, y}, line.glyph, 22, kGold, "en-Body");
    Text* value = Label(world, line.name, t, top, {130, 32}, {172, y}, "0", 24, line.icon ? kWhite : kGold);
    value->alignment = TextAnchor::MiddleLeft;
    *line.field = value;
    y -= 38;
  }

  Text* caption = nullptr;
  Button* twice = WideButton(world, "ButtonDoubleCoin", t, {0.5f, 0.0f}, {300, 46}, {0, 12}, kWhite, &caption);
  caption->fontSize = 20;
  c->doubleCoin = twice;
  // Relies on WideButton giving the button a child named "Face" with an Image on it; a rename
  // there has to be repeated here.
  c->imageDoubleCoin = twice->gameObject()->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  c->textDoubleCoin = caption;
  twice->transition = Button::Transition::None;  // the blink owns the colours
  OnClickOf(twice, c, &PageAchievement::ButtonDoubleCoinClick);
  // Hidden until other code switches it on; nothing in the builders shows it again.
  twice->gameObject()->SetActive(false);
}

// A camera of the page's own, far below the track, films the hero on display into the
// summary card (the page covers the world's own view of it).
void BuildHeroStage(World& world, Transform* root, PageAchievement* c) {
  // Twice the 110 x 150 of the HeroStage node in BuildSummary. Keep the two in the same
  // proportion, or the hero is stretched.
  auto target = std::make_shared<RenderTexture>(220, 300);
  TextureLibrary::Global().Register(kStageTexture, target);
  GameObject* holder = world.CreateGameObject("HeroStageCamera", root);
  // Works out to (0, -298.8, -7.5): a little above the stage point and 7.5 units away from it
  // along z.
  holder->transform()->SetPosition(kStagePoint + glm::vec3(0.0f, 1.2f, -7.5f));
  auto* camera = holder->AddComponent<Camera>();
  camera->targetTexture = target;
  camera->clearFlags = CameraClear::SolidColor;
  // Zero alpha leaves the background of the picture transparent, so the card shows around the
  // hero.
  camera->backgroundColor = {0, 0, 0, 0};
  camera->fieldOfView = 24.0f;
  // Far shorter than the 300 units up to height 0, so the camera can't pick up the track.
  camera->farClipPlane = 20.0f;
  // The camera's place is derived from the same constant, so moving kStagePoint moves both
  // together.
  c->pointShowHero = kStagePoint;
}

// Colours, handlers and label lists are parallel arrays: index i describes one tab in all three,
// so a reordering must touch each of them.
void BuildTabs(World& world, Transform* root, PageAchievement* c) {
  GameObject* bar = Node(world, "Tabs", root, {0.5f, 1.0f}, {kWidth, 52}, {0, -300});
  bar->AddComponent<MirrorForReading>();  // the first tab at the right in Arabic
  const glm::vec4 colours[] = {kBlue, kGold, kGreen, kPink};
  void (PageAchievement::*handlers[])() = {&PageAchievement::ButtonTopFacebookClick,
                                           &PageAchievement::ButtonTopCountryClick,
                                           &PageAchievement::ButtonTopWorldClick,
                                           &PageAchievement::ButtonTopMultiplayerClick};
  std::vector<Ref<Text>>* labels[] = {&c->textTopFriend, &c->textTopCountry, &c->textTopWorld,
                                      &c->textTopMultiplayer};
  // 456 / 4 gives 114 a tab. The buttons are 108 wide at offsets 3, 117, 231 and 345, which leaves
  // a gap of 6 between neighbours.
  const float w = kWidth / 4.0f;
  for (int i = 0; i < 4; ++i) {
    Text* caption = nullptr;
    Button* tab = WideButton(world, "Tab" + std::to_string(i), bar->transform(), {0.0f, 0.5f}, {w - 6, 48},
                             {w * static_cast<float>(i) + 3.0f, 0}, colours[i], &caption);
    caption->fontSize = 12;  // two lines of Arabic fit the tab
    caption->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    // Clear of the tab's rounded ends, so a long word wraps before it touches them.
    caption->gameObject()->GetComponent<RectTransform>()->sizeDelta = {w - 22, 48};
    labels[i]->push_back(caption);
    OnClickOf(tab, c, handlers[i]);
  }
}

// The ranking boards and the friends list share one area on top of each other, so only one of them
// should be active at a time. Country is the one left on here.
void BuildBoards(World& world, Transform* root, PageAchievement* c) {
  // The well is 24 larger than the board area both ways (456 x 324 around 432 x 300), and the area
  // is centred, which gives a margin of 12 on every side.
  GameObject* well = Panel(world, "Boards", root, {0.5f, 1.0f}, {kWidth, kBoardSize.y + 24}, {0, -360}, kCard);
  well->transform()->Find("Face")->Find("Shine")->gameObject()->SetActive(false);  // the rows have their own
  GameObject* area = Node(world, "Area", well->transform(), {0.5f, 0.5f}, kBoardSize);
  Text* loading = nullptr;
  c->world = BuildRankingBoard(world, area->transform(), "World", kBoardSize.x, &loading);
  // The next BuildRankingBoard call overwrites this pointer, so it is stored at once. The list's
  // order is world, country, multiplayer.
  c->textLoading.push_back(loading);
  c->country = BuildRankingBoard(world, area->transform(), "Country", kBoardSize.x, &loading);
  c->textLoading.push_back(loading);
  c->multiplayer = BuildRankingBoard(world, area->transform(), "Multiplayer", kBoardSize.x, &loading);
  c->textLoading.push_back(loading);
  c->world.parentList->SetActive(false);
  c->multiplayer.parentList->SetActive(false);

  // Friends: only the login prompt (there is no social network on this platform).
  GameObject* friends = Fill(world, "ListFriend", area->transform());
  c->parentListFriend = friends;
  GameObject* prompt = Fill(world, "PanelFBLogin", friends->transform());
  // The prompt stays active under the hidden list, so it is what appears when the list is shown;
  // the loading panel is switched off by itself.
  c->panelFBLogin = prompt;
  Text* caption = nullptr;
  Button* login = WideButton(world, "ButtonLoginFB", prompt->transform(), {0.5f, 0.5f}, {380, 56}, {0, 0},
                             {0.23f, 0.35f, 0.6f, 1}, &caption);
  caption->fontSize = 20;
  c->textLoginFB = caption;
  OnClickOf(login, c, &PageAchievement::ButtonLoginFacebook);
  GameObject* loadingFriends = Fill(world, "LoadingFriend", friends->transform());
  c->panelLoadingA = loadingFriends;
  loadingFriends->SetActive(false);
  friends->SetActive(false);
}

}  // namespace

GameObject* BuildAchievementPage(World& world, PageMainGame* page) {
  (void)page;
  GameObject* root = PageRoot(world, "Achievement", kGold);

  // Carries the PageAchievement component. In spite of its name it gets no Camera here; the page's
  // camera sits on HeroStageCamera.
  GameObject* holder = Node(world, "MainCamera", root->transform(), {0.5f, 0.5f}, {1, 1});
  // Has to exist before the header and the sections, since their buttons and labels are tied to
  // it.
  auto* c = holder->AddComponent<PageAchievement>();

  GameObject* header = Panel(world, "Header", root->transform(), {0.5f, 1.0f}, {kWidth, 72}, {0, -14}, kGold);
  header->AddComponent<MirrorForReading>();  // the home button on the right in Arabic
  Localised(Label(world, "Title", header->transform(), {0.5f, 0.5f}, {300, 64}, {0, 0}, "", 30, kWhite),
            AllLanguages::menuTopRun);
  OnClickOf(RoundButton(world, "ButtonHome", header->transform(), {0.0f, 0.5f}, {40, 0}, 52, {0.2f, 0.24f, 0.4f, 1},
                        "🏠"),
            c, &PageAchievement::ButtonGoHomeClick);
  OnClickOf(RoundButton(world, "ButtonShop", header->transform(), {1.0f, 0.5f}, {-40, 0}, 52, kGreen, "🛒"), c,
            &PageAchievement::ButtonShopClick);

  // The vertical offsets are set by hand: 96 + 190 = 286 stays clear of the tabs at 300, and 300 +
  // 52 = 352 of the boards at 360. A taller section means moving those after it.
  BuildSummary(world, root->transform(), c);
  BuildHeroStage(world, root->transform(), c);
  BuildTabs(world, root->transform(), c);
  BuildBoards(world, root->transform(), c);

  Text* play = nullptr;
  Button* playButton = WideButton(world, "ButtonPlay", root->transform(), {0.5f, 0.0f}, {300, 70}, {0, 24}, kOrange,
                                  &play);
  play->fontSize = 30;
  c->textPlay = play;
  OnClickOf(playButton, c, &PageAchievement::ButtonPlayClick);

  auto controller = std::make_shared<AnimatorController>();
  // The clip finds its target by name, so "Boards" must match the panel that BuildBoards creates.
  controller->AddState("Open", ScaleClip("Open", "Boards", 0.92f, 1.0f, 0.25f));
  controller->SetDefaultState("Open");
  root->AddComponent<Animator>()->SetController(controller);
  // The tab, play and double-coin captions were made without a text, so this comes after every
  // builder has stored its labels.
  c->ChangeAllLanguage();
  root->SetActive(false);
  return root;
}

void BuildOnlineHelpers(World& world) {
  GameObject* holder = Modules::listResources.get();
  // Looks for the component and not just a holder: if listResources points at an object without
  // LoadListEnemy, a new holder takes its place.
  if (holder && holder->GetComponent<LoadListEnemy>()) return;  // a second visit keeps the first
  holder = world.CreateGameObject("OnlineHelpers");
  // Keeps the helpers alive across scene loads, which is what lets the test above find them on the
  // next visit.
  world.DontDestroyOnLoad(holder);
  holder->AddComponent<LoadListEnemy>();
  holder->AddComponent<GetCountryPlayer>();  // once a launch: the holder lasts
  // Without this the next visit would not see the holder and would create a second pair of
  // helpers.
  Modules::listResources = holder;
}

}  // namespace zv::app
