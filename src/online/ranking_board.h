#pragma once
// One ranked board from the score server: its list request, the board copied from its template
// for every answer (place, colour by place, name, avatar, score), the avatars downloaded row by
// row, and the loading indicator while there is nothing to show. The leaderboard page has three
// of them, the race lobby's ranking tab one. The routines run on the owner's behaviour, so
// they end with it (a hidden page or a closed dialog takes no late answer).
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/scene/component.h"
#include "platform/time/coroutine.h"

namespace zv {

class Image;

class RankingBoard {
 public:
  // What a list answer came to.
  enum class Outcome { Built, Empty, Failed };

  static constexpr glm::vec4 kListLine{0.55f, 0.7f, 1.0f, 0.16f};
  // The place numbers of the first three rows; the others keep the template's colour.
  static constexpr glm::vec4 kRank[3] = {{1.0f, 0.8f, 0.2f, 1}, {0.82f, 0.86f, 0.93f, 1}, {0.86f, 0.55f, 0.3f, 1}};
  struct Look {
    glm::vec4 listLine = kListLine;
    glm::vec4 rank[3] = {kRank[0], kRank[1], kRank[2]};
  };

  Ref<GameObject> listTemp;    // the board template: a "Content" child holding the row "Item"
  Ref<GameObject> parentList;  // where a built board goes
  glm::vec3 pointList{0.0f};
  Ref<GameObject> panelTop;      // the board built last
  Ref<GameObject> panelLoading;  // the loading indicator
  std::vector<std::string> listAvatar;  // sprite of each row's downloaded picture, "" until in

  // Posts the list form; its answer builds the board. onAnswer (when set) is told what the
  // answer came to; without one, an empty or failed answer shows the loading indicator again
  // unless an older board is up.
  void Request(Behaviour& host, const std::string& url, const HttpFormFields& form, float requestTime, float maxTime,
               const Look& look, std::function<void(Outcome)> onAnswer);
  // Builds the board from a list answer (avatars are fetched while the host is shown).
  void Build(Behaviour& host, const std::string& answer, const Look& look);
  // Shows or hides the loading indicator, restarting its animated text.
  void ShowLoading(bool shown);
  // Drops the requests in flight (their routines are the host's to stop).
  void Forget() { requests_.clear(); }
  size_t pending() const { return requests_.size(); }
  void VisitRefs(RefVisitor& v);

 private:
  Coroutine GetList(HttpRequestPtr request, float requestTime, float maxTime, Behaviour* host, Look look,
                    std::function<void(Outcome)> onAnswer);
  Coroutine LoadImage(size_t row, Ref<Image> avatar, HttpRequestPtr request);

  std::vector<HttpRequestPtr> requests_;
};

}  // namespace zv
