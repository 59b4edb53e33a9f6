/*
 * Turns an existing dialog into the opponent search: it moves under the race dialogs, and its card
 * gains two avatar slots, a spinner, a countdown and a lobby button. The widgets that change
 * during a search are handed to a MessageFindOpponent on the dialog, which is added early so that
 * both button handlers can reach it. The dialog must already have a Card holding a TitleBand and a
 * ButtonClose; without a Card it is only reparented.
 */
#include "app/scenes/main_game_find_opponent.h"

#include "app/scenes/main_game_ui.h"
#include "core/end_of_run_dialogs.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "online/message_find_opponent.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

// The slot is three nested layers: a disc in the ring colour, a smaller disc that leaves only its
// rim showing, and the picture. The picture is returned so the caller can swap its sprite later.
Image* AvatarSlot(World& world, Transform* card, const std::string& name, float x, glm::vec4 ring) {
  GameObject* back = Disc(world, name, card, {0.5f, 0.5f}, 104, {x, 0}, ring);
  GameObject* inner = Disc(world, "Inner", back->transform(), {0.5f, 0.5f}, 92, {0, 0}, kAvatarBack, false);
  GameObject* picture = Node(world, "Avatar", inner->transform(), {0.5f, 0.5f}, {78, 78});
  auto* image = picture->AddComponent<Image>();
  image->sprite = Modules::iconAvatarNull;
  image->raycastTarget = false;
  return image;
}

}  // namespace

void BuildFindOpponentDialog(World& world, GameObject& dialog, GameObject* lobby, Transform* raceDialogs) {
  dialog.transform()->SetParent(raceDialogs, false);
  Transform* card = dialog.transform()->Find("Card");
  if (!card) return;
  const int lang = Modules::indexLanguage;
  if (Transform* title = card->Find("TitleBand")->Find("Title"))
    title->gameObject()->GetComponent<Text>()->text = AllLanguages::Get(AllLanguages::menuFindOpponents, lang);

  auto* find = dialog.AddComponent<MessageFindOpponent>();
  find->myAvatar = AvatarSlot(world, card, "MyAvatar", -110, kBlue);
  find->enemyAvatar = AvatarSlot(world, card, "EnemyAvatar", 110, kPink);
  Label(world, "Versus", card, {0.5f, 0.5f}, {80, 60}, {0, 70}, "VS", 34, kGold);

  // Searching: a ring of dots turning between the avatars; found: the big countdown there.
  GameObject* spinner = Label(world, "IconLoading", card, {0.5f, 0.5f}, {80, 80}, {0, -4}, "◌", 54, kWhite, "en-Body")
                            ->gameObject();
  spinner->AddComponent<Animator>()->SetController([] {
    auto controller = std::make_shared<AnimatorController>();
    auto turn = std::make_shared<AnimationClip>("Turn", 1.0f);
    // A full turn ends at -360, which looks the same as 0, so the looping state repeats without a
    // visible jump.
    turn->AddEulerCurve("", {{0.0f, glm::vec3(0, 0, 0)}, {0.5f, glm::vec3(0, 0, -180)}, {1.0f, glm::vec3(0, 0, -360)}});
    controller->AddState("Turn", turn, true);
    controller->SetDefaultState("Turn");
    return controller;
  }());
  // Rotation is about the pivot; off centre, the glyph would swing around instead of spinning in
  // place.
  spinner->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  find->iconLoading = spinner;
  Text* count = Label(world, "NumLoading", card, {0.5f, 0.5f}, {90, 90}, {0, -4}, "3", 64, kGold);
  // It shares the spinner's position, so it starts hidden to keep the two from overlapping.
  count->gameObject()->SetActive(false);
  find->numLoading = count->gameObject();

  // The note under the avatars says what is going on.
  if (Transform* note = card->Find("Note")) {
    auto* rect = note->gameObject()->GetComponent<RectTransform>();
    // With anchors and pivot all at the bottom centre, the offset of 70 is the gap below the note,
    // which at 40 high spans 70 to 110 above the card's lower edge.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0, 70};
    rect->sizeDelta = {340, 40};
  }

  // The named rooms: the search ends and the lobby opens in its place.
  Text* caption = nullptr;
  Button* rooms = WideButton(world, "ButtonLobby", card, {0.0f, 0.0f}, {120, 44}, {16, 16}, kBlue, &caption);
  Localised(caption, AllLanguages::lobbyTitle);
  caption->fontSize = 15;
  {
    // Both targets are held as Refs and tested at click time, so a null lobby simply leaves the
    // search closed.
    Ref<MessageFindOpponent> finder = find;
    Ref<GameObject> lobbyRef = lobby;
    rooms->onClick.AddListener([finder, lobbyRef] {
      if (MessageFindOpponent* f = finder.get()) f->ButtonCloseBox();
      if (GameObject* l = lobbyRef.get()) {
        OpenDialogBox(l);
        l->SendMessage("CallStart");
      }
    });
  }

  // Closing ends the search (and leaves a room it waits in); the connection stays.
  Transform* close = card->Find("ButtonClose");
  Button* button = close->gameObject()->GetComponent<Button>();
  // Existing listeners are dropped first, so a click runs only the handler added below.
  button->onClick.RemoveAllListeners();
  Ref<MessageFindOpponent> ref = find;
  button->onClick.AddListener([ref] {
    if (MessageFindOpponent* f = ref.get()) f->ButtonCloseBox();
  });
}

}  // namespace zv::app
