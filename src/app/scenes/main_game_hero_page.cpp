/*
 * Builds the hero page as a tree of UI nodes and a 3D stage, and hands the parts to one
 * PageConstructHero, which runs them. The heroes and the boards get a panel each, made by the same
 * helper, and both show one picture, "RT/HeroPreview", filmed on the stage. Picture and panels are
 * tied only by that texture name, so it must match in both places. The hero and board catalogues
 * in Modules have to be filled first, because the voices and the scroll positions are counted from
 * them. Presses reach the page through Bind.
 */
#include "app/scenes/main_game_hero_page.h"

#include <cmath>
#include <tuple>

#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "platform/assets/asset_paths.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "localisation/all_languages.h"
#include "localisation/mirror_for_reading.h"
#include "platform/ui/rect_transform.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/change_image_click.h"
#include "progression/page_construct_hero.h"
#include "world/rotate_z_models.h"

namespace zv::app {
namespace {

using namespace ui;

// The solid background of the filmed picture: FilmCamera clears to it, so it shows wherever the
// model does not cover the frame.
constexpr glm::vec4 kStageColour{0.14f, 0.2f, 0.4f, 1.0f};
// The preview stands far below the city, where only its own cameras look.
constexpr glm::vec3 kStagePoint{0.0f, -300.0f, 0.0f};
// Distance along x between neighbouring thumbnail stands; BuildStage gives it to the page as the
// step (6, 0, 0) for heroes and boards alike.
constexpr float kThumbStep = 6.0f;

// Wires a button to a call on the page. The handler keeps a Ref instead of the bare pointer and
// looks the page up again at each press, so a press that comes after the page is gone does
// nothing.
template <class F>
void Bind(Button* button, PageConstructHero* page, F fn) {
  Ref<PageConstructHero> ref = page;
  OnPress(button, [ref, fn] {
    if (PageConstructHero* p = ref.get()) fn(*p);
  });
}

// A camera filming the preview layer into a picture the page shows.
Camera* FilmCamera(World& world, const std::string& name, Transform* parent, glm::vec3 at, glm::vec3 angles,
                   float fov, glm::ivec2 pixels, const std::string& textureName) {
  // The position and angles are local to the parent, so the camera moves along with the stage.
  GameObject* go = world.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(angles);
  auto* camera = go->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = kStageColour;
  camera->fieldOfView = fov;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 80.0f;
  // Limits the film to the preview layer, leaving out objects on other layers. BuildStage makes
  // sure the layer exists before it calls this function.
  camera->cullingMask = static_cast<uint32_t>(Layers::Mask("KVT-Hero"));
  camera->targetTexture = std::make_shared<RenderTexture>(pixels.x, pixels.y);
  // The picture is found by name from here on. The panels' RawImages already carry this name by
  // now, since BuildHeroPage builds them before the stage.
  TextureLibrary::Global().Register(textureName, camera->targetTexture);
  return camera;
}

// A lit, framed window onto a filmed picture.
RawImage* Screen(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 pos, const std::string& textureName) {
  // The frame is 12 larger than the picture both ways, which leaves a border of 6 on each side: a
  // 236 x 330 picture gets a 248 x 342 frame.
  GameObject* frame = Panel(world, name, parent, anchor, size + glm::vec2(12.0f), pos, {0.85f, 0.88f, 1.0f, 0.9f});
  GameObject* picture = Node(world, "Picture", frame->transform(), {0.5f, 0.5f}, size);
  auto* raw = picture->AddComponent<RawImage>();
  raw->texture = textureName;
  // The picture takes no taps itself; it is only there to be looked at.
  raw->raycastTarget = false;
  return raw;
}

// The list entry template: a card with the thumbnail slot, the name, a lock and a sale badge.
GameObject* EntryTemplate(World& world, Transform* parent, const std::string& name) {
  // Builds one inactive card for the page to copy. The child names Look, Thumb, Name, Lock and
  // Sale go along with the copies, so check the code that looks them up before renaming one.
  GameObject* entry = Node(world, name, parent, {0.0f, 0.5f}, {100, 132});
  // The layout row takes its card width from here. With the row's spacing of 6 it gives the 106
  // from card to card that the scroll positions in BuildHeroPage count on, so the three numbers
  // have to change together.
  entry->AddComponent<LayoutElement>()->preferredWidth = 100;
  GameObject* look = Panel(world, "Look", entry->transform(), {0.5f, 0.5f}, {100, 132}, {0, 0}, {0.22f, 0.27f, 0.45f, 1},
                           false);
  // Panel makes the child named Face; it is both the button's target graphic and the image that
  // ChangeImageClick works on.
  GameObject* face = look->transform()->Find("Face")->gameObject();
  GameObject* thumb = Node(world, "Thumb", entry->transform(), {0.5f, 1.0f}, {92, 100}, {0, -4});
  auto* raw = thumb->AddComponent<RawImage>();
  // Without this the thumbnail, which covers most of the card, could catch the tap in place of the
  // card's face.
  raw->raycastTarget = false;
  Label(world, "Name", entry->transform(), {0.5f, 0.0f}, {96, 28}, {0, 2}, "", 12, kWhite);
  GameObject* lock = Disc(world, "Lock", entry->transform(), {1.0f, 1.0f}, 28, {-3, -3}, {0.1f, 0.1f, 0.2f, 1}, false);
  Label(world, "Glyph", lock->transform(), {0.5f, 0.5f}, {28, 28}, {0, 1}, "🔒", 14, kWhite, "en-Body");
  GameObject* sale = Node(world, "Sale", entry->transform(), {0.0f, 1.0f}, {38, 38}, {-4, 6});
  auto* saleImage = sale->AddComponent<Image>();
  // Fully transparent at first: the badge has no sprite yet, and an untinted image would show as a
  // plain white square.
  saleImage->color = {1, 1, 1, 0};
  saleImage->raycastTarget = false;
  auto* click = entry->AddComponent<ChangeImageClick>();
  click->faceButton = face;
  click->spriteFrontButton = click->spriteOriginButton = "UI/Panel";
  click->colorFontButton = {0.98f, 0.62f, 0.18f, 1};
  // The page wires each copy's tap to its own operation.
  entry->AddComponent<Button>()->targetGraphic = face->GetComponent<Image>();
  entry->AddComponent<MirrorForReading>();  // the lock and the sale badge swap corners in Arabic
  // The template stays hidden; copies have to be switched on after they are made.
  entry->SetActive(false);
  return entry;
}

// One panel: the list strip along the bottom, the preview above it, its description and the
// action button.
struct PanelParts {
  GameObject* panel;
  GameObject* content;
  GameObject* temp;
  Text* value;
  Text* note;
  Image* sale;
};

// Lays out one tab's panel and returns the pieces the page needs. The action button is not made
// here: BuildHeroPage adds it, because its caption and its handler differ between the two panels.
PanelParts BuildPanel(World& world, Transform* parent, const std::string& name, const std::string& preview) {
  PanelParts parts{};
  parts.panel = Node(world, name, parent, {0.5f, 0.5f}, {456, 500}, {0, 0});
  Screen(world, "Preview", parts.panel->transform(), {0.0f, 1.0f}, {236, 330}, {0, 0}, preview);
  GameObject* info = FlatPanel(world, "Info", parts.panel->transform(), {1.0f, 1.0f}, {206, 260}, {0, 0}, kCard);
  parts.note = Label(world, "Note", info->transform(), {0.5f, 1.0f}, {190, 244}, {0, -8}, "", 15, kWhite, "en-Body");
  parts.note->alignment = TextAnchor::UpperLeft;
  // Wraps the description inside its 190-wide box instead of letting a long line run out of the
  // card.
  parts.note->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  GameObject* sale = Node(world, "IconSale", parts.panel->transform(), {0.0f, 1.0f}, {64, 64}, {4, -4});
  parts.sale = sale->AddComponent<Image>();
  parts.sale->raycastTarget = false;
  parts.sale->color = {1, 1, 1, 0};
  GameObject* list = FlatPanel(world, "List", parts.panel->transform(), {0.5f, 0.0f}, {456, 150}, {0, 0}, kCard);
  GameObject* view = Node(world, "Scroll", list->transform(), {0.5f, 0.5f}, {440, 140}, {0, 0});
  // Invisible, but it gives the strip a surface that takes drags in the gaps between the cards
  // too.
  view->AddComponent<Image>()->color = {0, 0, 0, 0};
  view->AddComponent<RectMask>();
  // Starts only 8 wide and grows with the cards through the size fitter below. Its x of 8 is the
  // resting place that the scroll positions in BuildHeroPage start from.
  GameObject* content = Node(world, "Content", view->transform(), {0.0f, 0.5f}, {8, 136}, {8, 0});
  auto* row = content->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 6;
  row->childAlignment = TextAnchor::MiddleLeft;
  content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->inertia = true;
  parts.content = content;
  // The template hangs under the common parent and not in the content row, so it is never laid out
  // as an entry of the list.
  parts.temp = EntryTemplate(world, parent, name + "Entry");
  // Read from the right in Arabic: the preview at the right with the description and the
  // action button left of it, and the strip of entries starting at the right.
  parts.panel->AddComponent<MirrorForReading>();
  view->AddComponent<MirrorForReading>();
  return parts;
}

// Sets up the 3D side of the page: the turntable, the camera that films it and the two rows where
// thumbnails stand. It also gives the page the offsets and scales for placing models there.
void BuildStage(World& world, GameObject* root, PageConstructHero* page) {
  // Defined only if missing, so building the page a second time reuses the layer.
  if (Layers::NameToLayer("KVT-Hero") < 0) Layers::Define("KVT-Hero");
  GameObject* stage = world.CreateGameObject("PreviewStage", root->transform());
  // A world position, unlike the local ones used below it, so the stage lands at this point
  // wherever the page root stands.
  stage->transform()->SetPosition(kStagePoint);
  // The turntable turns about its z axis, laid to point up; the model stands on it upright.
  GameObject* table = world.CreateGameObject("Turntable", stage->transform());
  table->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* spin = table->AddComponent<RotateZModels>();
  spin->speedRotate = 24.0f;
  // Repeats the angles set on the table above; the two have to agree, or the spin would start from
  // another tilt than the one Upright undoes.
  spin->originAngle = {-90, 0, 0};
  spin->StartRotate();
  // Its +90 about x cancels the table's -90, so a model placed here stands straight and still
  // turns with the table. The page puts the chosen model under this node.
  GameObject* upright = world.CreateGameObject("Upright", table->transform());
  upright->transform()->SetLocalEulerAngles({90, 0, 0});
  page->containPreview = upright;
  // The 472 x 660 pixels are exactly twice the 236 x 330 window, so the picture is sharp and not
  // stretched. The far plane at 80 ends well short of the nearer thumbnail row, about 108 away,
  // which keeps the thumbnails out of the preview.
  FilmCamera(world, "PreviewCamera", stage->transform(), {0, 1.25f, -8.4f}, {4, 0, 0}, 27.0f, {472, 660},
             "RT/HeroPreview");

  // Thumbnails stand in rows well apart, each filmed by a camera of its own.
  for (auto [name, point, field] : {std::tuple{"ThumbHeroes", glm::vec3(0, 0, 100), &page->containThumHero},
                                    std::tuple{"ThumbBoards", glm::vec3(0, 0, 200), &page->containThumSkis}}) {
    GameObject* row = world.CreateGameObject(name, stage->transform());
    row->transform()->SetLocalPosition(point);
    *field = row;
  }
  // Both rows use the same step. The hero thumbnails get a camera offset, while the boards get a
  // small lift and a scale each for the preview and the thumbnail.
  page->stepThumHero = page->stepThumSkis = {kThumbStep, 0, 0};
  page->thumbCameraHero = {0, 1.05f, -7.0f};
  page->pointShowSkis = {0, 0.15f, 0};
  page->scaleShowSkis = glm::vec3(0.95f);
  page->scaleShowThumSkis = glm::vec3(1.1f);
}

// The sale badge: a red starburst with a white percent sign.
void RegisterSaleBadge() {
  // Paints the badge pixel by pixel and registers it as "Icons/Sale". The star decides only the
  // alpha and the percent sign only the colour.
  constexpr int size = 64;
  std::vector<uint8_t> rgba(size * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres mapped to a square from -0.5 to 0.5 with v pointing up, so row 0 is the top
      // of the badge.
      const float u = (static_cast<float>(x) + 0.5f) / size - 0.5f, v = 0.5f - (static_cast<float>(y) + 0.5f) / size;
      const float r = std::hypot(u, v), a = std::atan2(v, u);
      // The edge swings twelve times between radius 0.47 and 0.33: at angle 0 the cosine is 1 and
      // makes a tip, at 15 degrees it is -1 and makes a notch. The tips stay just inside the
      // square's half width of 0.5.
      const bool star = r < 0.4f + 0.07f * std::cos(12.0f * a);
      // Despite the names these are filled dots, one at the upper left and one at the lower right.
      // The farthest point of a dot is about 0.235 from the centre, inside the star's notches, so
      // the sign is never cut.
      const bool ring1 = std::hypot(u + 0.12f, v - 0.12f) < 0.065f, ring2 = std::hypot(u - 0.12f, v + 0.12f) < 0.065f;
      // The stroke follows the line u = v, rising to the right, and ends near (0.15, 0.15) and
      // (-0.15, -0.15).
      const bool bar = std::abs(u - v) < 0.045f && std::abs(u + v) < 0.3f;
      const size_t i = static_cast<size_t>((y * size + x) * 4);
      const bool white = ring1 || ring2 || bar;
      // Colour is written outside the star as well, so blending across its edge mixes in red
      // instead of black.
      rgba[i] = 255;
      rgba[i + 1] = white ? 255 : 50;
      rgba[i + 2] = white ? 255 : 60;
      rgba[i + 3] = star ? 255 : 0;
    }
  TextureLibrary::Global().Register("Icons/Sale", std::make_shared<Texture>(size, size, std::move(rgba)));
}

// Each hero greets the player in a voice of their own, in catalogue order.
void LoadVoices(PageConstructHero* page) {
  // Files are numbered from 1, so hero 0 speaks with Voice1.wav. A clip that fails to load is
  // logged and still added as null, which keeps audioHero in step with the catalogue; skipping it
  // would give the later heroes the wrong voice.
  for (size_t i = 0; i < Modules::listHeroUse.size(); ++i) {
    std::string error;
    const std::string file = "sounds/Voice" + std::to_string(i + 1) + ".wav";
    AudioClip::Ptr clip = AudioClip::LoadFile(AssetPaths::Resolve(file).string(), &error);
    if (!clip) Log("hero page: " + error);
    page->audioHero.push_back(clip);
  }
}

}  // namespace

// Returns the finished page root and also publishes it in Modules.
GameObject* BuildHeroPage(World& world) {
  GameObject* root = PageRoot(world, "HeroConstruct", kBlue);
  auto* page = root->AddComponent<PageConstructHero>();
  root->AddComponent<MirrorForReading>();  // the tabs read from the right in Arabic
  page->audioSourceHero = root->AddComponent<AudioSource>();
  LoadVoices(page);
  RegisterSaleBadge();

  GameObject* header = Panel(world, "Header", root->transform(), {0.5f, 1.0f}, {456, 64}, {0, -12}, kBlue);
  header->AddComponent<MirrorForReading>();  // the home button on the right in Arabic
  Bind(RoundButton(world, "ButtonHome", header->transform(), {0.0f, 0.5f}, {36, 0}, 50, {0.2f, 0.24f, 0.4f, 1}, "🏠"),
       page, [](PageConstructHero& p) { p.ButtonGoHomeClick(); });
  Bind(RoundButton(world, "ButtonRank", header->transform(), {1.0f, 0.5f}, {-36, 0}, 50, kGold, "🏆"), page,
       [](PageConstructHero& p) { p.ButtonRankClick(); });
  // One variable serves the three counters, so each result must be copied to the page before the
  // next call overwrites it.
  Text* value = nullptr;
  Counter(world, "Coins", header->transform(), {0.5f, 0.5f}, {-60, 0}, 132, kGold, "🪙", &value);
  page->textCoin = value;
  Counter(world, "Keys", header->transform(), {0.5f, 0.5f}, {68, 0}, 100, kOrange, "🔑", &value);
  page->textKey = value;
  GameObject* best = Counter(world, "HighScore", root->transform(), {0.5f, 1.0f}, {0, -84}, 150, kBlue, "⭐", &value);
  (void)best;
  page->textHighScore = value;

  // Reused in the same way for both tabs: dim and lit are the tab's two captions and on is its lit
  // part.
  Text* dim = nullptr;
  Text* lit = nullptr;
  GameObject* on = nullptr;
  Bind(Tab(world, "ButtonBuyHero", root->transform(), {-112, -132}, kBlue, &dim, &lit, &on), page,
       [](PageConstructHero& p) { p.ButtonBuyHeroClick(true); });
  page->textHeroB = dim;
  page->textHeroA = lit;
  page->tabHeroOn = on;
  Bind(Tab(world, "ButtonBuySkis", root->transform(), {112, -132}, kPink, &dim, &lit, &on), page,
       [](PageConstructHero& p) { p.ButtonBuySkisClick(true); });
  page->textSkisB = dim;
  page->textSkisA = lit;
  page->tabSkisOn = on;

  GameObject* panels = Node(world, "Panels", root->transform(), {0.5f, 0.5f}, {456, 500}, {0, -26});
  // Both panels name the same picture, so one turntable and one camera serve whichever of them is
  // open.
  const PanelParts heroes =
      BuildPanel(world, panels->transform(), "PanelHero", "RT/HeroPreview");
  const PanelParts boards =
      BuildPanel(world, panels->transform(), "PanelSkis", "RT/HeroPreview");
  page->panelBuyHero = heroes.panel;
  page->panelBuySkis = boards.panel;
  page->contentHero = heroes.content;
  page->contentSkis = boards.content;
  page->itemTempHero = heroes.temp;
  page->itemTempSkis = boards.temp;
  page->textNoteHero = heroes.note;
  page->textNoteSkis = boards.note;
  page->iconHeroSale = heroes.sale;
  page->iconSkisSale = boards.sale;
  // The plus sign turns each lambda into a plain function pointer. Without it the two tuples would
  // have different types and could not share one list.
  for (auto [parts, field, name, handler] :
       {std::tuple{&heroes, &page->textValueHero, "ButtonCoinHero", +[](PageConstructHero& p) { p.ButtonCoinHeroClick(); }},
        std::tuple{&boards, &page->textValueSkis, "ButtonCoinSkis", +[](PageConstructHero& p) { p.ButtonCoinSkisClick(); }}}) {
    Text* caption = nullptr;
    Button* action = WideButton(world, name, parts->panel->transform(), {1.0f, 1.0f}, {206, 60}, {0, -270}, kGreen,
                                &caption);
    caption->fontSize = 22;
    *field = caption;
    Bind(action, page, handler);
  }
  // The panels lie on the same spot, so only the heroes' one starts visible.
  boards.panel->SetActive(false);
  // The lists keep the chosen entry in view: each position scrolls the strip so that it
  // shows; a strip that fits shows from its start.
  for (size_t i = 0; i < Modules::listHeroUse.size(); ++i)
    page->valueScrollHero.push_back(8.0f - std::max(0.0f, static_cast<float>(i) - 2.0f) * 106.0f);
  // The 106 is a card of 100 and a gap of 6. Entries 0 to 2 keep the strip at 8; entry 3 gives 8 -
  // 106 = -98 and entry 4 gives -204, so from there on the chosen card sits third in view with two
  // before it.
  for (size_t i = 0; i < Modules::listSkisUse.size(); ++i)
    page->valueScrollSkis.push_back(8.0f - std::max(0.0f, static_cast<float>(i) - 2.0f) * 106.0f);
  BuildStage(world, root, page);

  Text* play = nullptr;
  Bind(WideButton(world, "ButtonPlay", root->transform(), {0.5f, 0.0f}, {300, 70}, {0, 20}, kOrange, &play), page,
       [](PageConstructHero& p) { p.ButtonPlayClick(); });
  play->fontSize = 30;
  page->textPlay = play;
  Modules::containHeroConstruct = root;
  return root;
}

}  // namespace zv::app
