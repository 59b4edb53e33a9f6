/*
 * Builds the two menu dialogs for missions and the challenge, and the two banners shown during a
 * run. BuildFrame makes the card both dialogs share and writes its widgets into the GoalDialog
 * fields of the controller it is given; the content builders then hang their own widgets under
 * parentContent, so a frame has to exist before its content. The dialog roots and controllers go
 * to the page, while the banners are made hidden and only their panels are handed over.
 */
#include "app/scenes/missions_dialogs.h"

#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "localisation/all_languages.h"
#include "missions/challenge_controller.h"
#include "missions/missions_controller.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr glm::vec2 kCardSize{400, 480};
constexpr glm::vec4 kWell{0.07f, 0.09f, 0.2f, 0.9f};

Image* IconNode(World& world, const std::string& name, Transform* parent, glm::vec2 pos, float size) {
  auto* image = Node(world, name, parent, {0.5f, 0.5f}, glm::vec2(size), pos)->AddComponent<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// The frame both dialogs share: title band, info line, the record's well with the no-record
// note in it, the explanation, the action button and the close button.
GameObject* BuildFrame(World& world, Transform* dialogs, const std::string& name, glm::vec4 accent, GoalDialog* c) {
  GameObject* dialog = Fill(world, name, dialogs);
  dialog->AddComponent<Image>()->color = {0.02f, 0.03f, 0.08f, 0.62f};  // takes the presses behind the card
  GameObject* card = Panel(world, "Card", dialog->transform(), {0.5f, 0.5f}, kCardSize, {0, 10}, kCard);
  Transform* cardT = card->transform();
  GameObject* band = Panel(world, "TitleBand", cardT, {0.5f, 1.0f}, {kCardSize.x - 40, 60}, {0, 26}, accent);
  c->textTitle = Label(world, "Title", band->transform(), {0.5f, 0.5f}, {kCardSize.x - 60, 56}, {0, 0}, "", 28);
  c->textInfo = Label(world, "Info", cardT, {0.5f, 1.0f}, {kCardSize.x - 40, 34}, {0, -50}, "", 22, kGold, "en-Body");
  // The well, the content node and the no-record note share the top anchor, the -92 offset and the
  // 170 height, so they lie over one another and have to be moved together.
  Panel(world, "Well", cardT, {0.5f, 1.0f}, {kCardSize.x - 40, 170}, {0, -92}, kWell, false);
  c->parentContent = Node(world, "Content", cardT, {0.5f, 1.0f}, {kCardSize.x - 40, 170}, {0, -92});
  c->textNoContent = Label(world, "NoContent", cardT, {0.5f, 1.0f}, {kCardSize.x - 60, 170}, {0, -92}, "", 26,
                           {0.75f, 0.8f, 0.95f, 1});
  c->textNote = Label(world, "Note", cardT, {0.5f, 0.0f}, {kCardSize.x - 50, 120}, {0, 92}, "", 16,
                      {0.85f, 0.88f, 1, 1}, "en-Body");
  c->textNote->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  Text* caption = nullptr;
  Button* action = WideButton(world, "ButtonApplyCancel", cardT, {0.5f, 0.0f}, {220, 60}, {0, 22}, c->colorApply,
                              &caption);
  c->textApplyCancel = caption;
  // The face is looked up by child name and the result is used directly, so WideButton has to keep
  // a child called "Face" that holds an Image.
  c->imageButApplyCancel = action->gameObject()->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  OnClickOf(action, c, &GoalDialog::ButtonApplyCancelClick);
  OnClickOf(RoundButton(world, "ButtonClose", cardT, {1.0f, 1.0f}, {-6, 6}, 48, kPink, "✖"), c,
            &GoalDialog::ButtonCloseClick);
  MakeDialogAnimator(dialog, "Card");
  dialog->SetActive(false);
  c->messageBox = dialog;
  return dialog;
}

// Needs parentContent, which BuildFrame sets. What is required stands in a column at x -95, the
// result in one at x 95, with the arrow between them.
void BuildMissionContent(World& world, MissionsController* c) {
  Transform* content = c->parentContent->transform();
  Label(world, "Arrow", content, {0.5f, 0.5f}, {60, 60}, {0, 18}, "▶", 34, kWhite, "en-Body");
  c->iconRequire = IconNode(world, "IconRequire", content, {-95, 26}, 84);
  c->numRequire = Label(world, "NumRequire", content, {0.5f, 0.5f}, {150, 34}, {-95, -38}, "", 28, kWhite);
  c->textRequire = Label(world, "TextRequire", content, {0.5f, 0.5f}, {170, 28}, {-95, -68}, "", 18,
                         {0.8f, 0.85f, 1, 1}, "en-Body");
  c->iconResult = IconNode(world, "IconResult", content, {95, 26}, 84);
  c->numResult = Label(world, "NumResult", content, {0.5f, 0.5f}, {150, 34}, {95, -38}, "", 28, kGold);
}

void BuildChallengeContent(World& world, ChallengeController* c) {
  Transform* content = c->parentContent->transform();
  c->textValueText = Label(world, "TextValue", content, {0.5f, 0.5f}, {340, 70}, {0, 34}, "", 50, kGold);
  c->iconResult = IconNode(world, "IconResult", content, {-40, -42}, 56);
  c->numResult = Label(world, "NumResult", content, {0.5f, 0.5f}, {170, 40}, {50, -42}, "", 26, kWhite);
}

}  // namespace

void BuildMissionsDialogs(World& world, Transform* dialogs, PageMainGame* page) {
  GameObject* holder = world.CreateGameObject("MissionsControllers", dialogs);
  auto* missions = holder->AddComponent<MissionsController>();
  auto* challenge = holder->AddComponent<ChallengeController>();
  // Has to come before the challenge's frame: BuildFrame hands colorApply to WideButton while
  // making the action button, so a colour copied later would miss that call.
  challenge->colorApply = missions->colorApply;
  page->missionsBox = BuildFrame(world, dialogs, "MissionsBox", kPink, missions);
  BuildMissionContent(world, missions);
  page->challengeBox = BuildFrame(world, dialogs, "ChallengeBox", kOrange, challenge);
  BuildChallengeContent(world, challenge);
  page->missionsController = missions;
  page->challengeController = challenge;
  // These calls come last, when every widget field set by the frames and contents is filled; until
  // here the labels hold only empty strings.
  missions->UpdateLanguage();
  challenge->UpdateLanguage();
  missions->HandleFailLoad();
  challenge->HandleFailLoad();
}

// Both banners hang from the top centre of play. Their offsets, -130 and -192, are 62 apart and
// each is 54 high, which leaves a gap of 8 when both show.
void BuildMissionsBanners(World& world, Transform* play, PageMainGame* page) {
  // Mission: the token's icon and "3/10".
  GameObject* missions = Panel(world, "Missions", play, {0.5f, 1.0f}, {170, 54}, {0, -130}, kCard, false);
  IconNode(world, "IconMissions", missions->transform(), {-50, 0}, 44);
  // The count is a label inside a plain node of the same name, so the Text sits one level below
  // the banner's direct child "TextMissions".
  GameObject* count = Node(world, "TextMissions", missions->transform(), {0.5f, 0.5f}, {110, 44}, {24, 0});
  Label(world, "TextMissions", count->transform(), {0.5f, 0.5f}, {110, 44}, {0, 0}, "0/0", 26, kWhite);
  for (Graphic* g : missions->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  missions->SetActive(false);
  page->panelMissions = missions;

  // Challenge: one text per letter, laid out in a row; "Text" is the template letter. A sky-blue
  // card, on which both the yellow collected letters and the dark blue ones to come read.
  GameObject* challenge = Panel(world, "Challenge", play, {0.5f, 1.0f}, {300, 54}, {0, -192},
                                {0.45f, 0.68f, 0.98f, 0.95f}, false);
  GameObject* letters = Node(world, "Content", challenge->transform(), {0.5f, 0.5f}, {290, 48}, {0, 0});
  auto* row = letters->AddComponent<HorizontalLayoutGroup>();
  row->childAlignment = TextAnchor::MiddleCenter;
  // With letters 26 wide and 2 between them, ten take 278 of the row's 290 units; eleven would
  // need 306.
  row->spacing = 2;
  Label(world, "Text", letters->transform(), {0.5f, 0.5f}, {26, 44}, {0, 0}, "A", 32, kWhite);
  // Runs after the template letter is made, so that letter is covered too and its copies start
  // with raycasts off; the banner then takes no presses meant for the run.
  for (Graphic* g : challenge->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  challenge->SetActive(false);
  page->panelChallenge = challenge;
}

}  // namespace zv::app
