/*
 * Drives the lobby dialog with its room tab and its ranking tab. CallStart connects, hangs
 * callbacks on the room manager and starts a repeating UpdateRooms; that only requests the list,
 * and the rows are rebuilt when the list callback comes. The create and join buttons check and
 * save the names first, then send a request whose outcome returns through Refused or RoomChanged.
 * The ranking runs separately: an upload, a poll for its end, then the board request, all ended by
 * StopRanking when the dialog closes or is disabled.
 */
#include "online/message_network.h"

#include "core/modules.h"
#include "core/text_loading.h"
#include "localisation/all_languages.h"
#include "localisation/localised_label.h"
#include "online/message_player_name.h"
#include "online/message_room.h"
#include "online/network_magnager.h"
#include "online/score_protocol.h"
#include "online/score_uploader.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

constexpr glm::vec4 kRefused{1.0f, 0.2f, 0.2f, 1.0f};

const std::string& Say(const AllLanguages::Texts& t) { return AllLanguages::Get(t, Modules::indexLanguage); }

void StartLoading(GameObject* loading) {
  if (!loading) return;
  loading->SetActive(true);
  if (auto* dots = loading->GetComponent<TextLoading>()) dots->CallStart();
}

}  // namespace

NetworkMagnager* MessageNetwork::Manager() const {
  GameObject* go = Modules::networkManager.get();
  return go ? go->GetComponent<NetworkMagnager>() : nullptr;
}

bool MessageNetwork::ReceiveMessage(const std::string& method, const std::string& arg) {
  if (method == "CallStart") CallStart();
  else if (method == "ButtonJoinSelect") ButtonJoinSelect(arg);
  else if (method == "ButtonCloseBox") ButtonCloseBox();
  else return false;
  return true;
}

void MessageNetwork::VisitRefs(RefVisitor& v) {
  v(contentFullA);
  v(loadingTextA);
  v(inputNamePlay);
  v(inputNameRoom);
  v(contentListRoom);
  v(quickMessageBox);
  v(textContentMessage);
  v(panelNetwork);
  v(panelRanking);
  v(contentFullB);
  v(loadingTextB);
  v(roomBox);
  v(tabNetworkOn);
  v(tabRankingOn);
  multiPlayer.VisitRefs(v);
  v(textRankingState);
}

void MessageNetwork::CallStart() {
  if (InputField* in = inputNamePlay.get()) {
    in->SetTextWithoutNotify(Modules::namePlayOnline);
    if (in->placeholder) originColorPlay = in->placeholder->color;
  }
  if (InputField* in = inputNameRoom.get()) {
    in->SetTextWithoutNotify(Modules::nameRoomOnline);
    if (in->placeholder) originColorRoom = in->placeholder->color;
  }
  if (contentFullA) contentFullA->SetActive(false);
  StartLoading(loadingTextA.get());
  if (NetworkMagnager* m = Manager()) {
    m->ConnectService();
    // The manager keeps these callbacks and may call them after this dialog is gone, so they hold
    // a Ref and test it rather than capture this. A refusal or a list is dropped while the dialog
    // is not active; RoomChanged makes that test itself.
    Ref<MessageNetwork> self = this;
    m->onRefused = [self](net::Request, net::RefusalCode code, const std::string&) {
      if (MessageNetwork* n = self.get(); n && n->gameObject()->activeInHierarchy()) n->Refused(code);
    };
    m->onRoomChanged = [self] {
      if (MessageNetwork* n = self.get()) n->RoomChanged();
    };
    m->onRoomList = [self] {
      if (MessageNetwork* n = self.get(); n && n->gameObject()->activeInHierarchy()) n->RebuildRoomList();
    };
  }
  // Opening the dialog again would otherwise leave two repeats running. The first call is due at
  // once, as the delay is 0.
  CancelInvoke("UpdateRooms");
  InvokeRepeating("UpdateRooms", 0.0f, kRoomListSeconds, [this] { UpdateRooms(); });
  // Opened again on the ranking tab: a fresh ranking, as if the tab had been pressed.
  if (panelRanking && panelRanking->activeSelf()) ShowRanking();
  AskPlayerName();
}

// Marks the question as asked before the box opens, so closing it without saving does not bring it
// back. After a save the callback puts the new name into the race name field.
void MessageNetwork::AskPlayerName() {
  if (PlayerName::Asked()) return;
  PlayerName::MarkAsked();
  Ref<MessageNetwork> self = this;
  MessagePlayerName::Open(gameObject()->world(), [self] {
    if (MessageNetwork* n = self.get(); n && n->inputNamePlay) n->inputNamePlay->SetTextWithoutNotify(Modules::namePlayOnline);
  });
}

void MessageNetwork::UpdateRooms() {
  NetworkMagnager* m = Manager();
  if (!m || !m->Client().IsConnected()) return;
  net::RoomClient& client = m->Client();
  // The first tick with a connection swaps the loading text for the lobby; later ticks find it
  // hidden and skip this.
  if (loadingTextA && loadingTextA->activeSelf()) {
    if (contentFullA) contentFullA->SetActive(true);
    loadingTextA->SetActive(false);
  }
  if (client.InRoom()) return;  // the list stays as it was while this player is in a room
  client.RequestRoomList();     // the rows follow when it arrives
}

// Builds the rows anew for each list that arrives. The first child named "Item" is kept as the
// template; the other children, the old rows among them, are destroyed.
void MessageNetwork::RebuildRoomList() {
  NetworkMagnager* m = Manager();
  GameObject* holder = contentListRoom.get();
  if (!m || !holder || m->Client().InRoom()) return;
  GameObject* item = nullptr;
  for (Transform* child : holder->transform()->children()) {
    if (child->gameObject()->name() == "Item" && !item) {
      item = child->gameObject();
    } else {
      holder->world().Destroy(child->gameObject());
    }
  }
  if (!item) return;
  // Switched on only while it is cloned, so that the copies come out active.
  item->SetActive(true);
  const std::vector<net::RoomListing>& rooms = m->Client().RoomList();
  const auto* itemRect = item->GetComponent<RectTransform>();
  for (size_t i = 0; i < rooms.size() && i < kRoomsListed; ++i) {
    GameObject* row = holder->world().Instantiate(*item, holder->transform());
    // The new name keeps a row from being taken for the template at the next rebuild.
    row->SetName("Room");
    // Rows stack downwards with a gap of 2: with a template 40 high, row 0 keeps its place and row
    // 2 sits 84 lower.
    if (auto* rect = row->GetComponent<RectTransform>(); rect && itemRect)
      rect->anchoredPosition = itemRect->anchoredPosition - glm::vec2(0.0f, (itemRect->sizeDelta.y + 2.0f) * static_cast<float>(i));
    if (GameObject* member = Modules::GetChildGameObject(row, "Member"))
      member->GetComponent<Text>()->text = std::to_string(rooms[i].players) + "/" + std::to_string(rooms[i].maxPlayers);
    if (GameObject* name = Modules::GetChildGameObject(row, "Name")) name->GetComponent<Text>()->text = rooms[i].name;
    if (auto* button = row->GetComponent<ButtonRoom>()) {
      button->nameRoom = rooms[i].name;
      button->networkManagerBox = gameObject();
    }
  }
  item->SetActive(false);
}

// Writes the trimmed name to out even when it is refused, so callers may use out only after true.
// The check itself gets the text as typed. Every refusal but the empty one also shows its reason
// as a notice.
bool MessageNetwork::CheckName(InputField* input, bool playerName, std::string* out) {
  if (!input) return false;
  *out = PlayerName::Trim(input->text());
  PlayerName::Refusal refusal = PlayerName::Check(input->text());
  // A room name is only held to the two rules the room list needs.
  if (!playerName && (refusal == PlayerName::Refusal::TooLong || refusal == PlayerName::Refusal::LineBreak))
    refusal = PlayerName::Refusal::None;
  if (refusal == PlayerName::Refusal::None) return true;
  // Red for a second: the placeholder of an empty field, the text of a refused one.
  const bool empty = refusal == PlayerName::Refusal::Empty;
  if (Graphic* shown = empty ? input->placeholder.get() : static_cast<Graphic*>(input->textComponent.get()))
    shown->color = kRefused;
  if (!empty) ShowQuickMessage(MessagePlayerName::ReasonFor(refusal), 1.0f);
  if (playerName) {
    Invoke("ReturnColorPlay", 1.0f, [this] { ReturnColorPlay(); });
  } else {
    Invoke("ReturnColorRoom", 1.0f, [this] { ReturnColorRoom(); });
  }
  return false;
}

// The three room buttons call this first and send nothing when it returns false.
bool MessageNetwork::CheckAndSavePlay() {
  std::string name;
  if (!CheckName(inputNamePlay.get(), true, &name)) return false;
  // Once the player has picked a display name, the race name is that name: changed here, it
  // changes on the boards too.
  if (PlayerName::Chosen()) return PlayerName::Choose(name);
  Modules::namePlayOnline = name;
  Modules::SaveNetworkNamePlay();
  return true;
}

bool MessageNetwork::CheckAndSaveRoom() {
  std::string name;
  if (!CheckName(inputNameRoom.get(), false, &name)) return false;
  Modules::nameRoomOnline = name;
  Modules::SaveNetworkNameRoom();
  return true;
}

void MessageNetwork::ReturnColorPlay() { RestoreColors(inputNamePlay.get(), originColorPlay); }

void MessageNetwork::ReturnColorRoom() { RestoreColors(inputNameRoom.get(), originColorRoom); }

// Undoes both ways in which CheckName shows a refusal, without knowing which was used: the
// placeholder gets the colour CallStart noted, and the typed text becomes white.
void MessageNetwork::RestoreColors(InputField* input, const glm::vec4& placeholder) {
  if (!input) return;
  if (input->placeholder) input->placeholder->color = placeholder;
  if (input->textComponent) input->textComponent->color = glm::vec4(1.0f);
}

void MessageNetwork::ButtonCreateRoom() {
  // The test stops at the first bad name, so the room name is neither checked nor saved while the
  // race name is refused.
  if (!CheckAndSavePlay() || !CheckAndSaveRoom()) return;
  NetworkMagnager* m = Manager();
  // The room carries the name as typed; the saved one is trimmed.
  if (!m || !m->Client().CreateRoom(inputNameRoom->text(), 2)) Offline();
}

void MessageNetwork::ButtonJoinRandom() {
  if (!CheckAndSavePlay()) return;
  NetworkMagnager* m = Manager();
  if (!m || !m->Client().JoinRandom()) Offline();
}

void MessageNetwork::ButtonJoinSelect(const std::string& nameRoom) {
  if (!CheckAndSavePlay()) return;
  NetworkMagnager* m = Manager();
  if (!m || !m->Client().JoinRoom(nameRoom)) Offline();
}

// Reached when a request could not be made: there is no manager, or the client returned false. A
// refusal by the service goes through Refused instead.
void MessageNetwork::Offline() {
  NetworkMagnager* m = Manager();
  // In a room already: the room dialog is the place for it.
  if (m && m->Client().InRoom()) return;
  ShowQuickMessage(Say(AllLanguages::lobbyOffline), 1.5f);
}

// Codes without a case of their own share the lobbyOffline text, so a new code needs a case only
// if it needs its own words.
std::string MessageNetwork::NoticeFor(net::RefusalCode code) {
  switch (code) {
    case net::RefusalCode::NameTaken: return Say(AllLanguages::lobbyRoomNameTaken);
    case net::RefusalCode::NoOpenRoom: return Say(AllLanguages::lobbyNoRoomFound);
    case net::RefusalCode::RoomClosed: return Say(AllLanguages::lobbyRaceStarted);
    case net::RefusalCode::RoomFull: return Say(AllLanguages::lobbyRoomFull);
    case net::RefusalCode::NoSuchRoom: return Say(AllLanguages::lobbyRoomGone);
    default: return Say(AllLanguages::lobbyOffline);
  }
}

void MessageNetwork::Refused(net::RefusalCode code) {
  Log("lobby: refused (" + std::to_string(static_cast<int>(code)) + ")");
  ShowQuickMessage(NoticeFor(code), 1.5f);
}

// Brings the room dialog in line with the client's state, whatever the change was. A started race
// closes both dialogs, being outside a room hides the room dialog, and entering one opens it and
// runs its CallStart; while it stays open, only UpdateStatus runs.
void MessageNetwork::RoomChanged() {
  NetworkMagnager* m = Manager();
  GameObject* room = roomBox.get();
  if (!m || !room || !gameObject()->activeInHierarchy()) return;
  if (Modules::startViewOnline) {  // the race is on: the lobby makes way for the run
    room->SetActive(false);
    ButtonCloseBox();
    return;
  }
  auto* dialog = room->GetComponent<MessageRoom>();
  if (!m->Client().InRoom()) {
    room->SetActive(false);
    return;
  }
  if (!room->activeSelf()) {
    room->SetActive(true);
    if (auto* animator = room->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    if (dialog) dialog->CallStart();
  }
  if (dialog) dialog->UpdateStatus();
}

void MessageNetwork::ShowQuickMessage(const std::string& messageInput, float timeHide) {
  // Drops the timer of an earlier message: one shown at 0 s for 1.5 s would otherwise hide a
  // second one, shown at 1 s, after only half a second.
  CancelInvoke("HideQuickMessage");
  if (quickMessageBox) quickMessageBox->SetActive(true);
  if (Text* t = textContentMessage.get()) t->text = messageInput;
  Invoke("HideQuickMessage", timeHide, [this] { HideQuickMessage(); });
}

void MessageNetwork::HideQuickMessage() {
  if (quickMessageBox) quickMessageBox->SetActive(false);
}

void MessageNetwork::ButtonNetwork() {
  if (panelNetwork) panelNetwork->SetActive(true);
  if (panelRanking) panelRanking->SetActive(false);
  if (tabNetworkOn) tabNetworkOn->SetActive(true);
  if (tabRankingOn) tabRankingOn->SetActive(false);
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageNetwork::ButtonRanking() {
  ShowRanking();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageNetwork::ShowRanking() {
  if (panelNetwork) panelNetwork->SetActive(false);
  if (panelRanking) panelRanking->SetActive(true);
  if (tabNetworkOn) tabNetworkOn->SetActive(false);
  if (tabRankingOn) tabRankingOn->SetActive(true);
  if (contentFullB) contentFullB->SetActive(false);
  StartLoading(loadingTextB.get());
  StartLoadRanking();
}

void MessageNetwork::StartLoadRanking() {
  // Ends the previous load before the flags are reset, since its upload routine was given the same
  // two flags.
  StopRanking();
  if (Text* state = textRankingState.get()) state->gameObject()->SetActive(false);
  statusPost = false;
  uploadEnded_ = false;
  StartCoroutine(PostScoreRoutine(&statusPost, &uploadEnded_, requestTime, maxTime));
  PostDataMultiplayer();
}

// Looks at the flags once a second, since the upload makes its end known only through them.
void MessageNetwork::PostDataMultiplayer() {
  // A failed upload does not keep the ranking from loading: the list follows its end.
  if (!uploadEnded_ && !statusPost) {
    Invoke("PostDataMultiplayer", 1.0f, [this] { PostDataMultiplayer(); });
    return;
  }
  multiPlayer.Request(*this, Modules::linkGetDataMultiplayer, ScoreProtocol::ListForm(), requestTime, maxTime, {},
                      [this](RankingBoard::Outcome outcome) { RankingAnswered(outcome); });
}

// Built shows the board and hides the text; Empty says that nobody is ranked yet, and every other
// outcome is shown as an error.
void MessageNetwork::RankingAnswered(RankingBoard::Outcome outcome) {
  const bool built = outcome == RankingBoard::Outcome::Built;
  if (contentFullB) contentFullB->SetActive(built);
  if (loadingTextB) loadingTextB->SetActive(false);
  Text* state = textRankingState.get();
  if (!state) return;
  state->gameObject()->SetActive(!built);
  if (built) return;
  // Said in the player's language, now and after a change of language.
  const bool empty = outcome == RankingBoard::Outcome::Empty;
  LocalisedLabel::Attach(*state, empty ? AllLanguages::rankingEmpty : AllLanguages::rankingError,
                         LocalisedLabel::Font::B);
}

// Cancels the poll as well, or PostDataMultiplayer could still ask for the board after the dialog
// has closed. StopAllCoroutines is not limited to the upload: another routine started on this
// component would end here too.
void MessageNetwork::StopRanking() {
  CancelInvoke("PostDataMultiplayer");
  StopAllCoroutines();
  multiPlayer.Forget();
}

void MessageNetwork::OnDisable() { StopRanking(); }

// RoomChanged calls this too when a race starts. The list refresh must be cancelled here, since
// OnDisable stops only the ranking.
void MessageNetwork::ButtonCloseBox() {
  StopRanking();
  CancelInvoke("UpdateRooms");
  CancelInvoke("HideQuickMessage");
  if (quickMessageBox) quickMessageBox->SetActive(false);
  if (auto* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger("TriClose");
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace zv
