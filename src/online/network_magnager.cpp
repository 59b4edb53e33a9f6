/*
 * Carries a two-player race from room to start to teardown. The names of both players gather in
 * Modules::listNamePlayer, the host's first. The host's StartGame then creates its picture stream
 * and calls the guest, the guest creates its own and answers, and the host tells both sides to
 * start. Calls from peers pass through OnCall, which checks sender and arguments before anything
 * acts on them. syncWrite, syncRead and Modules::startViewOnline hold the race's state, and
 * ResetRoom is the shared teardown for a left room and a lost connection.
 */
#include "online/network_magnager.h"

#include <algorithm>
#include <cstdlib>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_seams.h"
#include "online/message_find_opponent.h"
#include "online/live_view_picture.h"
#include "online/run_effect_view_enemy.h"
#include "online/send_view_enemy.h"
#include "online/send_view_enemy_new.h"
#include "platform/image/jpeg_codec.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"

namespace zv {
namespace {

// Received avatars are registered under this one name, and Modules::fbEnemyAvatar refers to it.
constexpr const char* kEnemyAvatarTexture = "Online/EnemyAvatar";

// Splits at the last colon: "host:5055" gives host and port 5055. Without a colon the whole text
// is the host, and a port that is no number or out of range, such as 70000, leaves the default of
// Settings in place.
net::RoomClient::Settings ServiceAddress(const std::string& hostPort) {
  net::RoomClient::Settings s;
  const size_t colon = hostPort.rfind(':');
  s.host = hostPort.substr(0, colon);
  if (colon != std::string::npos) {
    const int port = std::atoi(hostPort.c_str() + colon + 1);
    if (port > 0 && port < 65536) s.port = static_cast<uint16_t>(port);
  }
  return s;
}

// The hooks set in Awake go through this lookup instead of holding a manager pointer, so each call
// finds the present manager or none.
NetworkMagnager* Current() {
  GameObject* go = Modules::networkManager.get();
  return go ? go->GetComponent<NetworkMagnager>() : nullptr;
}

int CurrentPing() {
  NetworkMagnager* m = Current();
  return m ? m->Client().PingMs() : 0;
}

PageMainGame* FindPage() {
  auto pages = Engine::Current().world().FindObjectsOfType<PageMainGame>();
  return pages.empty() ? nullptr : pages.front();
}

// The race name this game goes by in rooms.
std::string RaceName() {
  // A name with nothing left after cleaning, such as " ; ", becomes "Player", so the lists never
  // carry an empty name for this player.
  const std::string name = NetworkMagnager::CleanName(Modules::namePlayOnline);
  return name.empty() ? "Player" : name;
}

}  // namespace

// The object is published and the client made before the hooks are set, since both hooks reach the
// client through Current().
void NetworkMagnager::Awake() {
  Modules::networkManager = gameObject();
  client_ = std::make_unique<net::RoomClient>(ServiceAddress(Modules::linkRoomServer));
  client_->SetListener(this);
  LiveViewPicture::pingMs = &CurrentPing;
  HeroSeams::cancelRoom = [] {
    if (NetworkMagnager* m = Current()) m->CancelRoom();
  };
}

void NetworkMagnager::Update() { client_->Poll(); }

// The hooks go first, and the listener is detached before the disconnect, so that closing the
// connection cannot call back into ResetRoom while this object is being destroyed.
void NetworkMagnager::OnDestroy() {
  HeroSeams::cancelRoom = nullptr;
  LiveViewPicture::pingMs = nullptr;
  client_->SetListener(nullptr);
  client_->Disconnect();
  client_->Poll();
}

void NetworkMagnager::VisitRefs(RefVisitor& v) {
  v(messageFindBox);
  v(tranSyncServer);
  v(tranSyncClient);
  v(imageShowLive);
  v(cameraRender);
  v(syncWrite);
  v(syncRead);
  v(messageView);
}

void NetworkMagnager::ConnectService() {
  if (client_->IsConnected() || client_->IsConnecting()) return;
  // A connect that cannot be started is only logged; the caller gets no result.
  if (!client_->Connect(kGameVersion, RaceName())) Log("room service: cannot connect");
}

// ------------------------------------------------------------------ operations

void NetworkMagnager::SyncAvatar() {
  // No avatar name, no such texture and a texture without pixels all count as having no picture.
  const NamedTexture* mine = Modules::fbMyAvatar.empty() ? nullptr : TextureLibrary::Global().Find(Modules::fbMyAvatar);
  std::vector<uint8_t> jpeg;
  std::string error;
  if (mine && mine->texture && !mine->texture->pixels().empty()) {
    Picture picture;
    picture.width = mine->texture->width();
    picture.height = mine->texture->height();
    picture.pixels = mine->texture->pixels();
    if (EncodeJpeg(picture, &jpeg, &error)) {
      Send(net::CallTarget::Others, "SendSyncAvatar", {net::CallArg::OfBytes(std::move(jpeg))});
      return;
    }
    Log("avatar: " + error);
  }
  // Also reached when encoding fails, so the opponent gets one of the two messages either way and
  // refreshes its search dialog.
  Send(net::CallTarget::Others, "SendNullAvatar");
}

// First step of the handshake. syncWrite doubles as the mark of a start under way, and ResetRoom
// clears it so that a later race can start.
void NetworkMagnager::StartGame() {
  if (!client_->IsMaster() || syncWrite) return;  // the guest, or a start already under way
  client_->SetOpen(false);  // nobody else can join or be matched into a started race
  syncWrite = CreateStreamer(tranSyncServer.get(), kViewServer, client_->Room()->myActor, true);
  // The spawn goes out ahead of the message, because the guest answers the message by looking up
  // the spawned copy by name.
  if (syncWrite) client_->Spawn(tranSyncServer->name(), kViewServer);
  Send(net::CallTarget::Others, "SendSyncServer");
  Trace::Event("race.handshake", {{"step", 1}});
}

// Nothing is removed here: the guest compares the name with its own and leaves by itself. The
// second entry is the guest, so a shorter list means there is nobody to kick.
void NetworkMagnager::KickPlayer() {
  if (Modules::listNamePlayer.size() < 2) return;
  Send(net::CallTarget::Others, "SendKickPlayer", {net::CallArg::OfText(Modules::listNamePlayer[1])});
}

// Only asks to leave; the race is torn down in OnRoomLeft.
void NetworkMagnager::CancelRoom() {
  if (client_->InRoom()) client_->LeaveRoom();
}

void NetworkMagnager::DisconectNetwork() { client_->Disconnect(); }

void NetworkMagnager::ResetRoom() {
  World& world = gameObject()->world();
  // Both streams are destroyed and their references cleared, which stops OnView and OnNetworkTick
  // from using them and lets StartGame run again.
  for (Ref<GameObject>* stream : {&syncWrite, &syncRead}) {
    if (GameObject* go = stream->get()) world.Destroy(go);
    *stream = nullptr;
  }
  if (Camera* camera = cameraRender.get()) camera->gameObject()->SetActive(false);
  if (SendViewEnemy* view = messageView.get()) view->Stop();
  Modules::listNamePlayer = {};
  // A race that breaks off always ends in this peer's loss, also in its first second before
  // the race panel has come up: without a verdict the run would wait for one for ever.
  GameObject* panel = Modules::panelViewEnemy.get();
  if (Modules::startViewOnline && panel) {
    panel->SetActive(true);
    if (auto* effect = panel->GetComponent<RunEffectViewEnemy>()) effect->StartView(false);
  }
  if (PageMainGame* page = FindPage(); page && page->buttonPause) page->buttonPause->interactable = true;
  MessageFindOpponent* find = FindDialog();
  // The search box stays open while the search is moving to another room, since OnRoomLeft then
  // lets it carry on.
  if (GameObject* box = messageFindBox.get(); box && !(find && find->Moving())) box->SetActive(false);
  // Told last, so the listener finds the list of names already empty.
  if (onRoomChanged) onRoomChanged();
}

// ------------------------------------------------------------------ list encoding

std::string NetworkMagnager::ImportDataArray(const std::vector<std::string>& listInput, const std::string& charSplit) {
  std::string out;
  for (size_t i = 0; i < listInput.size(); ++i) {
    if (i > 0) out += charSplit;
    out += listInput[i];
  }
  return out;
}

std::vector<std::string> NetworkMagnager::ExportDataArray(const std::string& dataInput, const std::string& charSplit) {
  // Starting with one empty piece means that "a;;b" gives "a", "" and "b", and that empty input
  // gives one empty piece, not an empty list.
  std::vector<std::string> out(1);
  for (char c : dataInput) {
    if (charSplit.find(c) != std::string::npos) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

std::string NetworkMagnager::CleanName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Compared as unsigned, so bytes from 0x80 up, which make up non-English letters in UTF-8, are
    // kept. For example " a;b " becomes " ab " here and "ab" after the trim.
    if (std::string_view(kSplit).find(c) == std::string_view::npos && u >= 0x20 && u != 0x7F) out += c;
  }
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  out = out.substr(first, out.find_last_not_of(' ') - first + 1);
  const size_t maxBytes = rooms::Limits{}.maxNameBytes;
  if (out.size() > maxBytes) {
    // UTF-8 continuation bytes have the top bits 10. If a three-byte letter starts on the last
    // allowed byte, out[cut] is its second byte, so cut steps back one and the whole letter goes.
    // Reading out[cut] is in range because the text is longer than the limit.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a letter
    out.resize(cut);
  }
  return out;
}

// ------------------------------------------------------------------ service events

void NetworkMagnager::OnConnected() {
  Log("room service: connected");
  Trace::Event("room.connected", {});
}

void NetworkMagnager::OnDisconnected(const std::string& reason) {
  Log("room service: disconnected (" + reason + ")");
  Trace::Event("room.disconnected", {{"reason", reason}, {"racing", Modules::startViewOnline}});
  // Counted before the teardown, and only for a connection lost during a race; leaving a room does
  // not count here.
  if (Modules::startViewOnline) ++Modules::failNow;
  ResetRoom();
  // A lost connection is reported as a refused Hello, so the listener hears of it through the same
  // callback as a refused request.
  if (onRefused) onRefused(net::Request::Hello, net::RefusalCode::NotWelcomed, reason);
}

void NetworkMagnager::OnRoomCreated() {
  Log("cretate");
  // The search was closed while its room was being made: nobody waits in it.
  MessageFindOpponent* find = FindDialog();
  // TakeRoomAsked comes first in the test, so it is called whether or not the search has been
  // closed.
  if (find && find->TakeRoomAsked() && find->isClose) {
    CancelRoom();
    return;
  }
  // The creator opens the list with its own name; AskJoinRoom adds the guest behind it.
  Modules::listNamePlayer = {RaceName()};
}

void NetworkMagnager::OnRoomJoined() {
  Log("join room");
  Trace::Event("room.joined", {{"room", client_->Room()->name}, {"master", client_->IsMaster()}});
  // A guest has no list yet. It sends its name to the master, whose SendJoinRoom brings back the
  // list with both names.
  if (!client_->IsMaster()) Send(net::CallTarget::Master, "AskJoinRoom", {net::CallArg::OfText(RaceName())});
  if (onRoomChanged) onRoomChanged();
}

void NetworkMagnager::OnRoomLeft(net::LeaveCode, const std::string&) {
  Log("left room");
  Trace::Event("room.left", {{"racing", Modules::startViewOnline}});
  ResetRoom();
  // Runs after ResetRoom, so the move to the next room begins with the old streams and names gone.
  if (MessageFindOpponent* find = FindDialog(); find && find->Moving()) find->OnLeftForMove();
}

void NetworkMagnager::OnRefused(net::Request request, net::RefusalCode code, const std::string& reason) {
  Log("room service refused: " + reason);
  // The search's own requests; the lobby's are its business (onRefused).
  MessageFindOpponent* find = FindDialog();
  // The dialog is found even when hidden, so it must also be active before a failed join is passed
  // to it.
  if (find && find->gameObject()->activeInHierarchy()) {
    if (request == net::Request::JoinRandom) find->OnJoinRandomFailed();
    if (request == net::Request::JoinRoom) find->OnJoinRoomFailed();
  }
  if (onRefused) onRefused(request, code, reason);
}

// The list of names is not touched here; the newcomer's name follows with its AskJoinRoom call.
void NetworkMagnager::OnPlayerJoined(const net::RoomPlayer&) {
  if (onRoomChanged) onRoomChanged();
}

void NetworkMagnager::OnPlayerLeft(uint8_t) {
  Log("dis room");
  Trace::Event("room.other-left", {{"racing", Modules::startViewOnline}});
  // The win is announced before CancelRoom, because leaving leads to ResetRoom, which calls
  // StartView(false) while the race is still marked as running.
  if (Modules::startViewOnline) {
    if (GameObject* panel = Modules::panelViewEnemy.get()) {
      if (auto* effect = panel->GetComponent<RunEffectViewEnemy>()) effect->StartView(true);
    }
  }
  // Applies outside a race too: the player who stays behind gives up the room as well.
  CancelRoom();
}

void NetworkMagnager::OnRoomList() {
  if (onRoomList) onRoomList();
}

// ------------------------------------------------------------------ messages

bool NetworkMagnager::FromMaster(uint8_t sender) const {
  const net::RoomState* room = client_->Room();
  return room && sender == room->masterActor;
}

// True only on the host, for any sender but itself. A guest therefore never obeys AskJoinRoom or
// SendSyncClient.
bool NetworkMagnager::FromGuest(uint8_t sender) const {
  const net::RoomState* room = client_->Room();
  return room && client_->IsMaster() && sender != room->myActor;
}

// Each branch tests the name, the exact argument shape and the sender together. A known method
// with a wrong argument or sender falls through to the end, where it is logged and dropped.
void NetworkMagnager::OnCall(uint8_t sender, const std::string& method, const std::vector<net::CallArg>& args) {
  const bool textArg = args.size() == 1 && args[0].kind == rooms::ArgKind::Text;
  const bool bytesArg = args.size() == 1 && args[0].kind == rooms::ArgKind::Bytes;
  // FromMaster is also true for the host's own calls, so the branches meant for the guest alone
  // need this test as well.
  const bool fromOther = client_->Room() && sender != client_->Room()->myActor;
  bool obeyed = true;
  if (method == "AskJoinRoom" && textArg && FromGuest(sender)) {
    AskJoinRoom(args[0].text);
  } else if (method == "SendJoinRoom" && textArg && FromMaster(sender) && fromOther) {
    SendJoinRoom(args[0].text);
  } else if (method == "SendKickPlayer" && textArg && FromMaster(sender) && fromOther) {
    SendKickPlayer(args[0].text);
  } else if (method == "SendSyncAvatar" && bytesArg && fromOther) {
    SendSyncAvatar(args[0].bytes);
  } else if (method == "SendNullAvatar" && args.empty() && fromOther) {
    SendNullAvatar();
  } else if (method == "SendSyncServer" && args.empty() && FromMaster(sender) && fromOther) {
    SendSyncServer();
  } else if (method == "SendSyncClient" && args.empty() && FromGuest(sender)) {
    SendSyncClient();
  } else if (method == "SendStartGame" && args.empty() && FromMaster(sender)) {
    // No fromOther here: the message goes to everyone, and the host starts its own race on
    // receiving its own copy.
    SendStartGame();
  } else if (method == SendViewEnemy::kMethod && bytesArg && client_->Room()) {
    // Sent to every peer: our own comes back too, and the panel shows only the opponent's.
    if (fromOther && Modules::startViewOnline && messageView && messageView->SendImage(args[0].bytes)) PictureShown();
  } else {
    obeyed = false;
  }
  if (!obeyed) {
    Log("room: ignored " + method + " from player " + std::to_string(sender));
    Trace::Event("room.ignored", {{"method", method}, {"sender", sender}});
  }
}

void NetworkMagnager::AskJoinRoom(const std::string& name) {
  // The host's own name stays first; a repeated ask replaces the guest's entry.
  if (Modules::listNamePlayer.empty()) Modules::listNamePlayer = {RaceName()};
  Modules::listNamePlayer.resize(1);
  // Cleaned on the host too, because a ";" inside a name would turn into an extra entry when the
  // guest splits the list.
  Modules::listNamePlayer.push_back(CleanName(name));
  Send(net::CallTarget::Others, "SendJoinRoom", {net::CallArg::OfText(ImportDataArray(Modules::listNamePlayer, kSplit))});
  if (onRoomChanged) onRoomChanged();
}

void NetworkMagnager::SendJoinRoom(const std::string& list) {
  std::vector<std::string> names = ExportDataArray(list, kSplit);
  // Cleaning happens after the split, as it would strip the separators from the joined text. An
  // empty piece keeps its place, so the order of host and guest holds.
  for (std::string& n : names) n = CleanName(n);
  Modules::listNamePlayer = std::move(names);
  if (onRoomChanged) onRoomChanged();
}

void NetworkMagnager::SendKickPlayer(const std::string& name) {
  if (name == RaceName()) CancelRoom();
}

void NetworkMagnager::SendSyncAvatar(const std::vector<uint8_t>& bytes) {
  DecodeLimits limits;
  limits.maxWidth = kAvatarMaxSide;
  limits.maxHeight = kAvatarMaxSide;
  // With a side of 256 this allows 65536 pixels, and the next limit allows as many bytes of JPEG
  // input.
  limits.maxPixels = int64_t{kAvatarMaxSide} * kAvatarMaxSide;
  limits.maxInputBytes = 64 * 1024;
  // Decoding goes into a local picture, so a refused one leaves the last good receiveImage and its
  // texture as they were.
  Picture decoded;
  std::string error;
  if (!DecodeJpeg(bytes, &decoded, &error, limits)) {
    Log("avatar: refused the opponent's picture: " + error);
    Trace::Event("room.picture-refused", {{"what", "avatar"}, {"reason", error}});
    RefreshFindDialog();
    return;
  }
  receiveImage = std::move(decoded);
  TextureLibrary::Global().Register(kEnemyAvatarTexture, std::make_shared<Texture>(receiveImage.width, receiveImage.height,
                                                                                   receiveImage.pixels));
  // Set only once the texture is registered, so the name can be found by whoever reads it.
  Modules::fbEnemyAvatar = kEnemyAvatarTexture;
  Trace::Event("room.avatar", {{"width", receiveImage.width}, {"height", receiveImage.height}});
  RefreshFindDialog();
}

void NetworkMagnager::SendNullAvatar() { RefreshFindDialog(); }

// Second step, on the guest: it starts reading the host's stream, creates its own, and only then
// answers, so that its spawn goes out before the host looks for the copy.
void NetworkMagnager::SendSyncServer() {
  SetUpReader(tranSyncServer ? tranSyncServer->name() + "(Clone)" : "PreSyncServer(Clone)");
  syncWrite = CreateStreamer(tranSyncClient.get(), kViewClient, client_->Room()->myActor, true);
  if (syncWrite) client_->Spawn(tranSyncClient->name(), kViewClient);
  Send(net::CallTarget::Master, "SendSyncClient");
  Trace::Event("race.handshake", {{"step", 2}});
}

// Third step, on the host: its reader is set up before the start goes out to both sides.
void NetworkMagnager::SendSyncClient() {
  SetUpReader(tranSyncClient ? tranSyncClient->name() + "(Clone)" : "PreSyncClient(Clone)");
  Send(net::CallTarget::All, "SendStartGame");
  Trace::Event("race.handshake", {{"step", 3}});
}

void NetworkMagnager::SendStartGame() {
  // A start counts only from the menu, so a repeated message cannot restart a run.
  if (Modules::startViewOnline || Modules::statusGame != StatusGame::menu) return;  // one start per race
  if (Camera* camera = cameraRender.get()) camera->gameObject()->SetActive(true);
  // A fresh panel for this race, before anything can give it a verdict.
  if (GameObject* panel = Modules::panelViewEnemy.get())
    if (auto* effect = panel->GetComponent<RunEffectViewEnemy>()) effect->ResetView();
  // Raised before ClickPlayGame, so code run by that call already sees a race under way.
  Modules::startViewOnline = true;
  if (SendViewEnemy::offered) StartMessageView();
  Trace::Event("race.start", {{"host", client_->IsMaster()}, {"players", Modules::listNamePlayer}});
  if (PageMainGame* page = FindPage()) page->ClickPlayGame(false);
  if (GameObject* box = messageFindBox.get()) box->SetActive(false);
  if (onRoomChanged) onRoomChanged();  // the lobby closes for the run
}

// ------------------------------------------------------------------ streams

void NetworkMagnager::OnSpawned(uint8_t sender, const std::string& templateName, uint16_t viewId) {
  const net::RoomState* room = client_->Room();
  if (!room || sender == room->myActor) return;  // our own copy exists already
  GameObject* templ = nullptr;
  // Each side may spawn only its own template: the host the server one, the guest the client one.
  // Other names or senders leave templ null.
  if (tranSyncServer && templateName == tranSyncServer->name() && FromMaster(sender)) templ = tranSyncServer.get();
  if (tranSyncClient && templateName == tranSyncClient->name() && FromGuest(sender)) templ = tranSyncClient.get();
  if (!templ) {
    Log("room: ignored a stream " + templateName + " from player " + std::to_string(sender));
    return;
  }
  // A copy left from an earlier spawn would share the name that SetUpReader searches for.
  if (GameObject* old = gameObject()->world().Find(templ->name() + "(Clone)")) gameObject()->world().Destroy(old);
  // The copy only gets its view number and owner here; SetUpReader gives it the image and starts
  // it once the handshake message arrives.
  CreateStreamer(templ, viewId, sender, false);
}

GameObject* NetworkMagnager::CreateStreamer(GameObject* templ, uint16_t viewId, uint8_t ownerActor, bool writing) {
  if (!templ) return nullptr;
  GameObject* go = gameObject()->world().Instantiate(*templ, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  // OnSpawned and SetUpReader find streams by this exact name, so the suffix must match in all
  // three places.
  go->SetName(templ->name() + "(Clone)");
  go->SetActive(true);
  auto* stream = go->GetComponent<SendViewEnemyNew>();
  // A template without the stream component still yields its object, but nothing is set up on it.
  if (!stream) return go;
  stream->viewId = viewId;
  stream->ownerActor = ownerActor;
  if (writing) {
    stream->myImage = imageShowLive;
    stream->isWriting = true;
    if (Camera* camera = cameraRender.get()) stream->myRender = camera->targetTexture;
    // With the message streamer on, the view stream is set up (the handshake needs it) but
    // stays quiet.
    if (!SendViewEnemy::offered) stream->CallStart();
  }
  return go;
}

void NetworkMagnager::SetUpReader(const std::string& cloneName) {
  GameObject* go = gameObject()->world().Find(cloneName);
  auto* stream = go ? go->GetComponent<SendViewEnemyNew>() : nullptr;
  if (!stream) return;  // the race goes on without the opponent's picture
  stream->myImage = imageShowLive;
  stream->isWriting = false;
  stream->CallStart();
  // Set only for a stream that was found and started; until then OnView drops incoming pictures.
  syncRead = go;
}

void NetworkMagnager::OnView(uint8_t sender, uint16_t viewId, const std::vector<uint8_t>& data) {
  GameObject* go = syncRead.get();
  auto* stream = go ? go->GetComponent<SendViewEnemyNew>() : nullptr;
  // The view number and the owner must both match the stream being read. ReadView stands last, so
  // data from any other stream is never read.
  if (!stream || stream->viewId != viewId || stream->ownerActor != sender || !stream->ReadView(data)) return;
  PictureShown();
}

void NetworkMagnager::PictureShown() {
  // The first picture replaces the panel's waiting dots.
  if (GameObject* panel = Modules::panelViewEnemy.get())
    if (auto* effect = panel->GetComponent<RunEffectViewEnemy>(); effect && effect->imageLoading)
      effect->imageLoading->SetActive(false);
}

void NetworkMagnager::StartMessageView() {
  SendViewEnemy* view = messageView.get();
  if (!view) return;
  if (Camera* camera = cameraRender.get()) view->myRender = camera->targetTexture;
  view->myImage = imageShowLive;
  // The callback is stored in another component, so it holds a Ref and checks it for each picture
  // instead of capturing this.
  Ref<NetworkMagnager> self = this;
  view->send = [self](const std::vector<uint8_t>& picture) {
    if (NetworkMagnager* m = self.get()) m->Send(net::CallTarget::All, SendViewEnemy::kMethod, {net::CallArg::OfBytes(picture)});
  };
  view->CallStart();
}

void NetworkMagnager::OnNetworkTick() {
  GameObject* go = syncWrite.get();
  auto* stream = go ? go->GetComponent<SendViewEnemyNew>() : nullptr;
  std::vector<uint8_t> picture;
  // Sent only when WriteView yields a picture; without a stream the tick does nothing.
  if (stream && stream->WriteView(&picture)) client_->SendView(stream->viewId, picture);
}

// Null when the box is unset or has no such component, so callers test the result before using it.
MessageFindOpponent* NetworkMagnager::FindDialog() const {
  return messageFindBox ? messageFindBox->GetComponent<MessageFindOpponent>() : nullptr;
}

void NetworkMagnager::RefreshFindDialog() {
  if (MessageFindOpponent* find = FindDialog()) find->UpdateAvatarEnemy();
}

void NetworkMagnager::Send(net::CallTarget target, const std::string& method, std::vector<net::CallArg> args) {
  client_->Call(target, method, args);
}

}  // namespace zv
