/*
 * Turns a score server answer into a board of rows. Request posts the form and starts GetList,
 * which waits, sorts the answer into built, empty or failed, and passes a usable one to Build.
 * Build replaces the previous board and starts one LoadImage routine per downloadable avatar. All
 * routines run on the host behaviour, while requests_ tracks what is in flight: a request is added
 * before its routine starts and removed when its wait ends.
 */
#include "online/ranking_board.h"

#include "core/modules.h"
#include "core/text_loading.h"
#include "online/avatar_picture.h"
#include "online/score_protocol.h"
#include "online/score_uploader.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Returns null if the parent, the child or the component is absent, so a template may leave out
// parts of a row.
template <class T>
T* ChildOf(GameObject* parent, const std::string& name) {
  GameObject* child = parent ? Modules::GetChildGameObject(parent, name) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

HttpClient* Client() { return Engine::HasCurrent() ? HttpClient::Of(Engine::Current()) : nullptr; }

}  // namespace

void RankingBoard::VisitRefs(RefVisitor& v) { v(listTemp), v(parentList), v(panelTop), v(panelLoading); }

void RankingBoard::ShowLoading(bool shown) {
  if (panelLoading) panelLoading->SetActive(shown);
  // The text animation restarts only when the indicator is being shown; hiding needs nothing more.
  if (!shown || !panelLoading) return;
  if (auto* dots = panelLoading->GetComponentInChildren<TextLoading>(true)) dots->CallStart();
}

void RankingBoard::Request(Behaviour& host, const std::string& url, const HttpFormFields& form, float requestTime,
                           float maxTime, const Look& look, std::function<void(Outcome)> onAnswer) {
  HttpClient* client = Client();
  // Without a client an offline request takes the place of a real one, so the caller's answer
  // still arrives through the same routine.
  HttpRequestPtr request = client ? client->PostForm(url, form) : HttpClient::Offline(url, HttpRequest::Kind::Form);
  requests_.push_back(request);
  host.StartCoroutine(GetList(request, requestTime, maxTime, &host, look, std::move(onAnswer)));
}

Coroutine RankingBoard::GetList(HttpRequestPtr request, float requestTime, float maxTime, Behaviour* host, Look look,
                                std::function<void(Outcome)> onAnswer) {
  Coroutine wait = WaitForRequest(request.get(), requestTime, maxTime);
  co_await wait;
  // Removes by pointer, so it does nothing if Forget has already emptied the list.
  std::erase(requests_, request);
  // Both a completed transfer and status 200 are required; an error page's body is never parsed as
  // a list.
  const bool answered = request->succeeded() && request->status() == 200;
  const std::string answer = answered ? request->body() : std::string();
  if (ScoreProtocol::IsEmptyList(answer)) {
    if (onAnswer) {
      onAnswer(answered ? Outcome::Empty : Outcome::Failed);
    } else if (!panelTop) {
      ShowLoading(true);  // nothing to show yet: the indicator goes on
    }
    co_return;
  }
  Build(*host, answer, look);
  if (onAnswer) onAnswer(Outcome::Built);
}

void RankingBoard::Build(Behaviour& host, const std::string& answer, const Look& look) {
  World& w = host.gameObject()->world();
  listAvatar.clear();
  // The old board goes before the template check, so without a template the tab ends up with no
  // board at all.
  if (GameObject* old = panelTop.get()) w.Destroy(old);
  panelTop = nullptr;
  if (!listTemp) return;
  GameObject* board = w.Instantiate(*listTemp, parentList ? parentList->transform() : nullptr);
  board->transform()->SetLocalPosition(pointList);
  board->SetActive(true);
  panelTop = board;
  GameObject* content = Modules::GetChildGameObject(board, "Content");
  GameObject* item = content ? Modules::GetChildGameObject(content, "Item") : nullptr;
  if (!item) return;
  const std::vector<ScoreRow> rows = ScoreProtocol::ParseList(answer);
  const bool shown = host.gameObject()->activeInHierarchy();
  // The first row is the template itself and the others are copies of it: what it showed
  // before is what every row starts from.
  auto* templateIndex = ChildOf<Text>(item, "Index");
  // Saved before the loop because the first row recolours the template, and later copies start
  // from it. Without this, place 4 would inherit the colour of place 1.
  const glm::vec4 plainIndex = templateIndex ? templateIndex->color : glm::vec4(1.0f);
  auto* templateBack = item->GetComponent<Image>();
  const glm::vec4 plainBack = templateBack ? templateBack->color : glm::vec4(1.0f);
  bool first = true;
  for (const ScoreRow& r : rows) {
    GameObject* row = first ? item : w.Instantiate(*item, content->transform());
    first = false;
    row->SetActive(true);
    if (auto* bg = row->GetComponent<Image>())  // the rows of odd places counted from 0 are lit
      bg->color = r.index % 2 == 0 ? look.listLine : plainBack;
    if (auto* t = ChildOf<Text>(row, "Name")) t->text = r.name;
    if (auto* t = ChildOf<Text>(row, "Score")) t->text = r.score;
    if (auto* t = ChildOf<Text>(row, "Index")) {
      t->text = std::to_string(r.index);
      // Places count from 1: place 1 takes rank[0], place 3 takes rank[2], and place 4 gets the
      // template's colour.
      t->color = r.index <= 3 ? look.rank[r.index - 1] : plainIndex;
    }
    // Added before the skip below, so a row without a picture still has its entry and the indexes
    // stay in step with the rows.
    listAvatar.emplace_back();
    auto* avatar = ChildOf<Image>(row, "Avatar");
    if (!avatar || !shown || r.avatar == "Null" || r.avatar.empty()) continue;
    HttpClient* client = Client();
    if (!client) continue;
    HttpRequestPtr download = client->GetImage(r.avatar);
    requests_.push_back(download);
    host.StartCoroutine(LoadImage(listAvatar.size() - 1, avatar, download));
  }
  // With no rows the template was never filled in, so it is hidden rather than shown with its
  // sample contents.
  if (rows.empty()) item->SetActive(false);
  ShowLoading(false);
}

Coroutine RankingBoard::LoadImage(size_t row, Ref<Image> avatar, HttpRequestPtr request) {
  // The raw pointer stays valid during the wait because this routine's own request parameter keeps
  // the object alive, even after Forget.
  const HttpRequest* pending = request.get();
  auto finished = WaitUntil([pending] { return pending->isDone(); });  // named: see GoalDialog
  co_await finished;
  std::erase(requests_, request);
  if (!request->succeeded() || request->picture().empty()) co_return;
  const std::string sprite = AvatarPicture::Register(request->url(), request->picture());
  // The board may have been rebuilt during the download, so the row is checked against the current
  // size, and the image is reached through a Ref that may have become null.
  if (row < listAvatar.size()) listAvatar[row] = sprite;
  if (Image* image = avatar.get()) image->sprite = sprite;
}

}  // namespace zv
