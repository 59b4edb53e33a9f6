/*
 * Builds the canvas for the online race's dialogs and fills it with the lobby, the room dialog and
 * the player name dialog. The lobby is a card with two tabs over one shared area, open rooms and
 * race ranking, and a notice line that belongs to neither. MessageNetwork sits on the dialog and
 * receives the parts as fields and the buttons as handlers, so the layout here holds no behaviour.
 * Panels and tab lights must start in agreement: rooms shown and lit, ranking hidden and dark.
 */
#include "app/scenes/main_game_lobby.h"

#include "app/scenes/fit_whole_canvas.h"
#include "app/scenes/main_game_player_name.h"
#include "app/scenes/main_game_room.h"
#include "app/scenes/main_game_ui.h"
#include "app/scenes/ranking_board_builder.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/text_loading.h"
#include "localisation/all_languages.h"
#include "localisation/mirror_for_reading.h"
#include "online/message_network.h"
#include "online/message_room.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

// The muted tone for text that is not content: placeholders, loading lines and the ranking's state
// line.
constexpr glm::vec4 kHint{0.62f, 0.66f, 0.8f, 1.0f};
// Used for both the ranking area and the board inside it, so that they stay equally wide.
constexpr float kBoardWidth = 400;

// Builds a one-line field of at most 24 characters. The typed text and the hint share one
// rectangle, so the hint stands where the name will appear.
InputField* NameInput(World& world, Transform* parent, const std::string& name, float y, const AllLanguages::Texts& hint) {
  GameObject* box = Panel(world, name, parent, {0.5f, 1.0f}, {360, 50}, {0, y}, {0.05f, 0.07f, 0.15f, 0.9f}, false);
  box->AddComponent<Image>()->color = {0, 0, 0, 0};  // takes the click that focuses the field
  auto* input = box->AddComponent<InputField>();
  input->characterLimit = 24;
  input->textComponent = Label(world, "Text", box->transform(), {0.5f, 0.5f}, {340, 46}, {0, 0}, "", 22, kWhite, "en-Body");
  Text* placeholder = Label(world, "Placeholder", box->transform(), {0.5f, 0.5f}, {340, 46}, {0, 0}, "", 20, kHint, "en-Body");
  Localised(placeholder, hint, LocalisedLabel::Font::B);
  input->placeholder = placeholder;
  return input;
}

// A localised loading line; TextLoading sits on the label's own object and is given that label to
// work on.
Text* Loading(World& world, Transform* parent, const std::string& name, float y) {
  Text* text = Label(world, name, parent, {0.5f, 1.0f}, {300, 40}, {0, y}, "", 22, kHint);
  Localised(text, AllLanguages::topLoading);
  text->gameObject()->AddComponent<TextLoading>()->textLoading = text;
  return text;
}

}  // namespace

// The shared dialogs' object must carry a Canvas, because its sort order is read here; the race
// canvas takes the next higher one and so draws above it. The function returns that canvas root,
// not the lobby itself, which the caller reaches through page.networkBox.
GameObject* BuildLobbyDialog(World& world, PageMainGame& page, Transform* sharedDialogs) {
  // The race's dialogs sit on a canvas of their own that stays whole in landscape too.
  GameObject* root =
      FitWholeCanvasRoot(world, "RaceDialogs", sharedDialogs->gameObject()->GetComponent<Canvas>()->sortOrder + 1);
  Transform* dialogs = root->transform();
  GameObject* dialog = Fill(world, "NetworkBox", dialogs);
  // Dims the screen behind the card and takes the taps that miss it, so they do not reach what
  // lies beneath.
  dialog->AddComponent<Image>()->color = {0.02f, 0.03f, 0.08f, 0.62f};
  GameObject* card = Panel(world, "Card", dialog->transform(), {0.5f, 0.5f}, {440, 640}, {0, 0}, kCard);
  card->AddComponent<MirrorForReading>();  // in Arabic the tabs and the close button swap sides
  GameObject* band = Panel(world, "TitleBand", card->transform(), {0.5f, 1.0f}, {400, 60}, {0, 26}, kGreen);
  Localised(Label(world, "Title", band->transform(), {0.5f, 0.5f}, {360, 56}, {0, 0}, "", 28, kWhite),
            AllLanguages::lobbyTitle);
  // Added before the tabs and panels because the code from here on fills in its fields.
  auto* lobby = dialog->AddComponent<MessageNetwork>();

  // The two tabs, the open one lit.
  Text* dim = nullptr;
  // Both tabs write to the same three variables, so the first tab's parts must be localised and
  // stored before the second call.
  Text* lit = nullptr;
  GameObject* on = nullptr;
  Button* tabRooms = Tab(world, "ButtonNetwork", card->transform(), {-104, -50}, kBlue, &dim, &lit, &on);
  OnClickOf(tabRooms, lobby, &MessageNetwork::ButtonNetwork);
  Localised(dim, AllLanguages::menuOnline);
  Localised(lit, AllLanguages::menuOnline);
  lobby->tabNetworkOn = on;
  Button* tabRanking = Tab(world, "ButtonRanking", card->transform(), {104, -50}, kGold, &dim, &lit, &on);
  OnClickOf(tabRanking, lobby, &MessageNetwork::ButtonRanking);
  Localised(dim, AllLanguages::menuTopRun);
  Localised(lit, AllLanguages::menuTopRun);
  lobby->tabRankingOn = on;
  // By now this is the ranking tab's lit part; the rooms tab keeps its own, matching the panel
  // that starts open.
  on->SetActive(false);
  // The kit's tabs are made for a whole page; two side by side fit this card a little smaller.
  for (Button* tab : {tabRooms, tabRanking}) tab->transform()->SetLocalScale(glm::vec3(0.92f, 0.92f, 1.0f));
  Text* caption = nullptr;

  // Takes the same place and size as PanelRanking below; only one of the two is meant to show at a
  // time.
  GameObject* network = Node(world, "PanelNetwork", card->transform(), {0.5f, 1.0f}, {440, 520}, {0, -104});
  lobby->panelNetwork = network;
  lobby->inputNamePlay = NameInput(world, network->transform(), "InputNamePlay", -6, AllLanguages::lobbyNamePlay);
  lobby->inputNameRoom = NameInput(world, network->transform(), "InputNameRoom", -64, AllLanguages::lobbyNameRoom);
  // Two buttons 175 wide, centred 92 to either side, leave a gap of 9 and together span 359, in
  // line with the 360-wide fields above.
  Button* create = WideButton(world, "ButtonCreateRoom", network->transform(), {0.5f, 1.0f}, {175, 52}, {-92, -124}, kGreen, &caption);
  Localised(caption, AllLanguages::lobbyCreate);
  OnClickOf(create, lobby, &MessageNetwork::ButtonCreateRoom);
  Button* random = WideButton(world, "ButtonJoinRandom", network->transform(), {0.5f, 1.0f}, {175, 52}, {92, -124}, kOrange, &caption);
  Localised(caption, AllLanguages::lobbyJoinRandom);
  OnClickOf(random, lobby, &MessageNetwork::ButtonJoinRandom);

  // The open rooms, ten at most, one row each.
  GameObject* full = Node(world, "ContentFullA", network->transform(), {0.5f, 1.0f}, {400, 320}, {0, -190});
  lobby->contentFullA = full;
  // The height of 320 gives ten rows 32 each, enough for a 30-high row and a gap of 2.
  GameObject* list = Node(world, "ContentListRoom", full->transform(), {0.5f, 1.0f}, {400, 320});
  lobby->contentListRoom = list;
  // The row that is copied for each room. Its "1/2" is only sample text, and the Member and Name
  // labels are told apart by their object names.
  GameObject* item = Panel(world, "Item", list->transform(), {0.5f, 1.0f}, {390, 30}, {0, 0}, {1, 1, 1, 0.08f}, false);
  Label(world, "Member", item->transform(), {0.0f, 0.5f}, {60, 28}, {8, 0}, "1/2", 18, kGold);
  Label(world, "Name", item->transform(), {0.0f, 0.5f}, {300, 28}, {74, 0}, "", 18, kWhite, "en-Body")->alignment =
      TextAnchor::MiddleLeft;
  item->AddComponent<ButtonRoom>()->networkManagerBox = dialog;  // each copy joins its own room
  // Hidden as a template, so a copy has to be switched on before it shows.
  item->SetActive(false);
  // Stands within the list's area but outside ContentFullA, so hiding the list leaves this line
  // alone.
  lobby->loadingTextA = Loading(world, network->transform(), "LoadingTextA", -230)->gameObject();

  GameObject* ranking = Node(world, "PanelRanking", card->transform(), {0.5f, 1.0f}, {440, 520}, {0, -104});
  lobby->panelRanking = ranking;
  // The race ranking: the board fills ContentFullB; the loading text and the empty or failed
  // answer's line stand over the same area while there is no board.
  GameObject* area = Node(world, "BoardArea", ranking->transform(), {0.5f, 1.0f}, {kBoardWidth, 440}, {0, -10});
  Text* loadingLabel = nullptr;
  // The builder returns the board's parts as one value, kept whole in multiPlayer; the list and
  // the loading panel are then also stored in fields of their own.
  lobby->multiPlayer = BuildRankingBoard(world, area->transform(), "MultiPlayer", kBoardWidth, &loadingLabel);
  Localised(loadingLabel, AllLanguages::topLoading);
  lobby->contentFullB = lobby->multiPlayer.parentList;
  lobby->contentFullB->SetName("ContentFullB");
  GameObject* loading = lobby->multiPlayer.panelLoading.get();
  // Moved directly under the area, so that switching ContentFullB off does not take the loading
  // text with it.
  loading->transform()->SetParent(area->transform(), false);
  loading->SetName("LoadingTextB");
  lobby->loadingTextB = loading;
  Text* state = Label(world, "TextRankingState", area->transform(), {0.5f, 0.5f}, {360, 120}, {0, 0}, "", 20, kHint, "en-Body");
  // Lets a longer answer break into lines within 360 instead of running past the card.
  state->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  state->gameObject()->SetActive(false);
  lobby->textRankingState = state;
  ranking->SetActive(false);

  // The notice line over the bottom of the card.
  GameObject* notice = Panel(world, "QuickMessage", card->transform(), {0.5f, 0.0f}, {400, 64}, {0, 14}, kPink);
  Text* noticeText = Label(world, "Text", notice->transform(), {0.5f, 0.5f}, {384, 60}, {0, 0}, "", 17, kWhite, "en-Body");
  noticeText->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  // A child of the card and not of a tab's panel, so a notice can show whichever tab is open.
  lobby->quickMessageBox = notice;
  lobby->textContentMessage = noticeText;
  notice->SetActive(false);

  Button* close = RoundButton(world, "ButtonClose", card->transform(), {1.0f, 1.0f}, {-6, 6}, 48, kPink, "✖");
  OnClickOf(close, lobby, &MessageNetwork::ButtonCloseBox);
  // The card is passed by its object name, which has to stay the same as the one given to the
  // panel above.
  MakeDialogAnimator(dialog, "Card");
  dialog->SetActive(false);
  // The page keeps the lobby here, still inactive, to be opened later.
  page.networkBox = dialog;

  // The page and the lobby hold the same room dialog, so both act on one object. It shares the
  // race canvas with the lobby.
  page.roomBox = BuildRoomDialog(world, dialogs);
  lobby->roomBox = page.roomBox;
  BuildPlayerNameDialog(world, dialogs, page);
  return root;
}

}  // namespace zv::app
