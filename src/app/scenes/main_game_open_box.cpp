/*
 * Builds the mystery-box page as a tree of UI nodes and hands the parts to PageOpenMysteryBox
 * through its public fields. The box, aura, burst and prizes hang under an inactive Templates
 * node, while the stage with its prize holder, the wallet and the card sit in the shown tree. A
 * single button filling the page receives taps and passes them to TapScene. The closing sweep that
 * turns raycasts off includes inactive children, so it reaches the templates too and has to run
 * after the last widget is built.
 */
#include "app/scenes/main_game_open_box.h"

#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "localisation/mirror_for_reading.h"
#include "platform/ui/rect_transform.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/item_bonus_information.h"
#include "progression/page_open_mystery_box.h"

namespace zv::app {
namespace {

using namespace ui;

// The prizes by kind: glyph or sprite, colour, amount range. Coins come in hundreds, the
// rest one to a few at a time.
struct Prize {
  // Each row sets one of glyph and sprite and leaves the other null. PrizeModel tests only the
  // sprite, so a row with both null would pass a null glyph on to Label.
  const char* glyph;
  const char* sprite;
  glm::vec4 colour;
  glm::vec2 range;
};
// A row's position is the prize's kind: it becomes codeItem and the place in listItemBonus. Adding
// a row at the end is harmless to the others, but inserting or reordering renumbers them.
constexpr Prize kPrizes[] = {
    {"🪙", nullptr, kGold, {50.0f, 750.0f}},
    {"🔑", nullptr, kOrange, {1.0f, 3.0f}},
    {"🛹", nullptr, kBlue, {1.0f, 3.0f}},
    {nullptr, "Icons/HeadStart", kPink, {1.0f, 2.0f}},
    {nullptr, "Icons/ScoreBooster", kGreen, {1.0f, 2.0f}},
};

// The close clip runs from scale 1 to 1 in a hundredth of a second, so closing puts the object at
// full size at once and shows no movement of its own.
void AddOpenClip(GameObject* go, ClipPtr open) {
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(OpenCloseController(std::move(open), ScaleClip("Close", "", 1.0f, 1.0f, 0.01f)));
}

// Builds one prize as a glow, a disc and a picture or glyph. The 300-wide glow reaches 70 units
// past the 160-wide disc on each side, which is the halo that shows.
GameObject* PrizeModel(World& world, Transform* templates, int kind, const Prize& prize) {
  GameObject* model = Node(world, "Prize" + std::to_string(kind), templates, {0.5f, 0.5f}, {170, 170});
  GameObject* glow = Node(world, "Glow", model->transform(), {0.5f, 0.5f}, {300, 300});
  auto* gi = glow->AddComponent<Image>();
  gi->sprite = "UI/Glow";
  // Red, green and blue are multiplied by one, so the glow keeps the prize's hue and only its
  // alpha drops, to six tenths.
  gi->color = prize.colour * glm::vec4(1, 1, 1, 0.6f);
  gi->raycastTarget = false;
  GameObject* disc = Disc(world, "Disc", model->transform(), {0.5f, 0.5f}, 160, {0, 0}, prize.colour);
  if (prize.sprite) {
    GameObject* picture = Node(world, "Picture", disc->transform(), {0.5f, 0.5f}, {96, 96});
    auto* image = picture->AddComponent<Image>();
    image->sprite = prize.sprite;
    image->raycastTarget = false;
  } else {
    Label(world, "Glyph", disc->transform(), {0.5f, 0.5f}, {160, 160}, {0, 2}, prize.glyph, 76, kWhite, "en-Body");
  }
  auto* info = model->AddComponent<ItemBonusInformation>();
  // Both numbers are the row index, so the coins carry 0 and the score booster carries 4.
  info->codeItem = kind;
  info->indexInfo = kind;
  info->valueItem = prize.range;
  // The model has its own inactive flag besides its inactive parent, so taking it out from under
  // Templates does not by itself show it.
  model->SetActive(false);
  return model;
}

}  // namespace

GameObject* BuildOpenBoxPage(World& world) {
  GameObject* root = PageRoot(world, "OpenBox", kPink);
  root->AddComponent<MirrorForReading>();  // the wallet reads from the right in Arabic
  GameObject* holder = CreateUiObject(world, "MainCamera", root->transform());
  auto* page = holder->AddComponent<PageOpenMysteryBox>();

  // The whole page is the tap; the widgets above it only show.
  GameObject* tap = Fill(world, "ButtonTapScene", root->transform());
  // The button needs a graphic for taps to land on, and zero alpha keeps that graphic unseen.
  tap->AddComponent<Image>()->color = {0, 0, 0, 0};
  auto* tapButton = tap->AddComponent<Button>();
  tapButton->transition = Button::Transition::None;
  // The handler keeps a Ref and tests it at each tap, so a tap does nothing once the page script
  // no longer resolves.
  Ref<PageOpenMysteryBox> ref = page;
  OnPress(tapButton, [ref] {
    if (PageOpenMysteryBox* p = ref.get()) p->TapScene();
  });

  GameObject* header = Panel(world, "Header", root->transform(), {0.5f, 1.0f}, {456, 72}, {0, -14}, kPink);
  Localised(Label(world, "Title", header->transform(), {0.5f, 0.5f}, {400, 64}, {0, 0}, "", 30, kWhite),
            AllLanguages::shopChestBox);
  // Counter writes the text it made into this one variable, so each result must be stored on the
  // page before the next call overwrites it.
  Text* value = nullptr;
  Counter(world, "Coins", root->transform(), {0.5f, 1.0f}, {-150, -100}, 150, kGold, "🪙", &value);
  page->textCoin = value;
  Counter(world, "Keys", root->transform(), {0.5f, 1.0f}, {0, -100}, 120, kOrange, "🔑", &value);
  page->textKey = value;
  Counter(world, "Boxes", root->transform(), {0.5f, 1.0f}, {150, -100}, 120, kPink, "🎁", &value);
  page->textBox = value;

  GameObject* stage = Node(world, "Stage", root->transform(), {0.5f, 0.5f}, {400, 400}, {0, 40});
  page->containBox = stage;
  // The inactive parent keeps its children off the screen while the page still holds pointers to
  // them.
  GameObject* templates = Node(world, "Templates", root->transform(), {0.5f, 0.5f}, {1, 1});
  templates->SetActive(false);

  // The closed box: a chest that shakes and swells open on "TriOpen".
  GameObject* box = Node(world, "MysteryBox", templates->transform(), {0.5f, 0.5f}, {220, 220});
  GameObject* chest = Disc(world, "Chest", box->transform(), {0.5f, 0.5f}, 200, {0, 0}, {0.55f, 0.25f, 0.75f, 1});
  Label(world, "Glyph", chest->transform(), {0.5f, 0.5f}, {200, 200}, {0, 4}, "🎁", 104, kWhite, "en-Body");
  {
    auto idle = std::make_shared<AnimationClip>("Bob", 1.4f);
    // The bob finds the Chest child by name, so the two must be renamed together. At 0.7 s the
    // chest is 5% wider and 4% lower, and equal first and last keys let the loop repeat without a
    // jump.
    idle->AddScaleCurve("Chest", {{0, {1, 1, 1}}, {0.7f, {1.05f, 0.96f, 1}}, {1.4f, {1, 1, 1}}});
    idle->wrapMode = WrapMode::Loop;
    box->AddComponent<Animation>()->SetClip(idle);
    auto open = std::make_shared<AnimationClip>("Open", 0.4f);
    // Shake and swell share the same 0.4 s. The box rocks 12 degrees each way, then 8, and settles
    // upright, while its scale peaks at 1.25 at 0.3 s and falls to 0.2 in the last tenth. It ends
    // small but not gone, so the clip alone does not hide it.
    open->AddEulerCurve("", {{0, {0, 0, 0}}, {0.08f, {0, 0, 12}}, {0.16f, {0, 0, -12}}, {0.24f, {0, 0, 8}}, {0.4f, {0, 0, 0}}});
    open->AddScaleCurve("", {{0, {1, 1, 1}}, {0.3f, {1.25f, 1.25f, 1}}, {0.4f, {0.2f, 0.2f, 1}}});
    AddOpenClip(box, open);
  }
  page->mysteryBox = box;

  // The glow behind it, breathing, flaring when the prize comes.
  GameObject* aura = Node(world, "Aura", templates->transform(), {0.5f, 0.5f}, {420, 420});
  auto* auraImage = aura->AddComponent<Image>();
  auraImage->sprite = "UI/Glow";
  auraImage->color = {1.0f, 0.8f, 0.35f, 0.75f};
  auraImage->raycastTarget = false;
  {
    auto breathe = std::make_shared<AnimationClip>("Breathe", 2.0f);
    breathe->AddScaleCurve("", {{0, {0.9f, 0.9f, 1}}, {1.0f, {1.08f, 1.08f, 1}}, {2.0f, {0.9f, 0.9f, 1}}});
    breathe->wrapMode = WrapMode::Loop;
    aura->AddComponent<Animation>()->SetClip(breathe);
    AddOpenClip(aura, ScaleClip("Open", "", 0.6f, 1.4f, 0.5f));
  }
  page->effectAura = aura;

  // The burst as the lid flies.
  GameObject* burst = Node(world, "Explosion", templates->transform(), {0.5f, 0.5f}, {360, 360});
  auto* burstImage = burst->AddComponent<Image>();
  burstImage->sprite = "UI/Glow";
  burstImage->color = {1, 1, 1, 0.9f};
  burstImage->raycastTarget = false;
  {
    auto flash = std::make_shared<AnimationClip>("Flash", 0.5f);
    // The flash grows to 1.3 in a quarter of a second and shrinks to zero, so nothing is left to
    // see at the end even though the clip never deactivates the object.
    flash->AddScaleCurve("", {{0, {0.1f, 0.1f, 1}}, {0.25f, {1.3f, 1.3f, 1}}, {0.5f, {0.0f, 0.0f, 1}}});
    burst->AddComponent<Animation>()->SetClip(flash);
  }
  page->effectExplosion = burst;

  // The prize holder belongs to the stage and not to Templates, so it needs an inactive flag of
  // its own to stay hidden at first.
  GameObject* prizeHolder = Node(world, "ContainItemBonus", stage->transform(), {0.5f, 0.5f}, {200, 200});
  AddOpenClip(prizeHolder, ScaleClip("Open", "", 0.3f, 1.0f, 0.35f));
  prizeHolder->SetActive(false);
  page->containItemBonus = prizeHolder;
  // The loop runs over the table's own size and pushes in order, so listItemBonus[kind] is the
  // model of that kind and a new row gets its model without a change here.
  for (int kind = 0; kind < static_cast<int>(std::size(kPrizes)); ++kind)
    page->listItemBonus.push_back(PrizeModel(world, templates->transform(), kind, kPrizes[kind]));

  GameObject* card = Panel(world, "Card", root->transform(), {0.5f, 0.0f}, {440, 160}, {0, 116}, kCard);
  page->panelInfo = card;
  page->textTitleItem = Label(world, "TitleItem", card->transform(), {0.5f, 1.0f}, {420, 48}, {0, -12}, "", 30, kGold);
  page->textNoteItem = Label(world, "NoteItem", card->transform(), {0.5f, 1.0f}, {400, 76}, {0, -66}, "", 18, kWhite,
                             "en-Body");
  // The note is one string of unknown length in each language, so it wraps at 400 units to stay
  // inside the 440-wide card.
  page->textNoteItem->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  page->textStatus = Label(world, "Status", root->transform(), {0.5f, 0.0f}, {440, 50}, {0, 40}, "", 28, kWhite);
  {
    auto pulse = std::make_shared<AnimationClip>("Pulse", 1.2f);
    pulse->AddScaleCurve("", {{0, {1, 1, 1}}, {0.6f, {1.08f, 1.08f, 1}}, {1.2f, {1, 1, 1}}});
    pulse->wrapMode = WrapMode::Loop;
    page->textStatus->gameObject()->AddComponent<Animation>()->SetClip(pulse);
  }
  // Only the full-page button takes taps.
  for (Graphic* g : root->GetComponentsInChildren<Graphic>(true))
    if (g->gameObject() != tap) g->raycastTarget = false;
  // The returned root is also published here, so code without the return value can reach the page.
  Modules::containOpenBox = root;
  return root;
}

}  // namespace zv::app
