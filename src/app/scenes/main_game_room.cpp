/*
 * Builds the room dialog from the outside in: a dimmed node, a card, then the title band and the
 * competitor's seat on that card. MessageRoom sits on the outer node and receives the title, the
 * name and two of the buttons as fields, while three click listeners lead back to its methods. The
 * dialog is returned inactive, so the caller has to activate it.
 */
#include "app/scenes/main_game_room.h"

#include "app/scenes/main_game_ui.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "online/message_room.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv::app {

using namespace ui;

GameObject* BuildRoomDialog(World& world, Transform* dialogs) {
  GameObject* dialog = Fill(world, "RoomBox", dialogs);
  dialog->AddComponent<Image>()->color = {0.02f, 0.03f, 0.08f, 0.5f};
  GameObject* card = Panel(world, "Card", dialog->transform(), {0.5f, 0.5f}, {380, 300}, {0, 20}, kCard);
  GameObject* band = Panel(world, "TitleBand", card->transform(), {0.5f, 1.0f}, {340, 60}, {0, 26}, kBlue);
  auto* room = dialog->AddComponent<MessageRoom>();
  room->textTitleMessage = Label(world, "Title", band->transform(), {0.5f, 0.5f}, {320, 56}, {0, 0}, "", 26, kWhite);
  GameObject* seat = Disc(world, "Competitor", card->transform(), {0.5f, 1.0f}, 84, {0, -52}, kAvatarBack);
  auto* avatar = Node(world, "Avatar", seat->transform(), {0.5f, 0.5f}, {66, 66})->AddComponent<Image>();
  // The sprite name is read once, while the dialog is built, so Modules::iconAvatarNull has to be
  // set before this call.
  avatar->sprite = Modules::iconAvatarNull;
  room->nameCompetitor =
      Label(world, "NameCompetitor", card->transform(), {0.5f, 1.0f}, {340, 40}, {0, -144}, "?", 24, kGold);

  // One pointer serves both buttons: the second WideButton call overwrites it, so the first
  // caption has to be localised before that call.
  Text* caption = nullptr;
  room->butKick = WideButton(world, "ButtonKick", card->transform(), {0.5f, 0.0f}, {150, 58}, {-86, 26}, kPink, &caption);
  Localised(caption, AllLanguages::lobbyKick);
  room->butStart = WideButton(world, "ButtonStart", card->transform(), {0.5f, 0.0f}, {150, 58}, {86, 26}, kGreen, &caption);
  Localised(caption, AllLanguages::lobbyStart);
  Button* close = RoundButton(world, "ButtonClose", card->transform(), {1.0f, 1.0f}, {-6, 6}, 48, kPink, "✖");
  Ref<MessageRoom> ref = room;
  room->butKick->onClick.AddListener([ref] {
    if (MessageRoom* r = ref.get()) r->ButtonKick();
  });
  room->butStart->onClick.AddListener([ref] {
    if (MessageRoom* r = ref.get()) r->ButtonStart();
  });
  close->onClick.AddListener([ref] {
    if (MessageRoom* r = ref.get()) r->ButtonClose();
  });
  MakeDialogAnimator(dialog, "Card");
  dialog->SetActive(false);
  return dialog;
}

}  // namespace zv::app
