#pragma once
// The leaderboard page: the wallet and best score, the run's score and coins counting up after
// a run, the hero on display, the double-coins offer, and the boards of the own country, the
// world and the race ranking (the friends tab has only its login prompt).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "online/ranking_board.h"
#include "platform/net/http_client.h"
#include "platform/scene/component.h"
#include "platform/time/coroutine.h"

namespace zv {

class Button;
class Image;
class Text;

class PageAchievement : public Behaviour {
 public:
  // One tab's board.
  using Tab = RankingBoard;

  Ref<Text> textKey, textCoin, textHighScore, textHighCoin, fbScore;
  glm::vec3 pointShowHero{0.0f, 0.0f, 0.0f};
  glm::vec3 scaleShowHero{1.0f};
  Ref<GameObject> mainCharacter;
  Ref<Button> doubleCoin;
  Ref<Image> imageDoubleCoin;
  glm::vec4 colorBlinkCoinA{1, 1, 1, 1}, colorBlinkCoinB{0, 1, 0, 1};
  glm::vec4 colorBlinkTextA{0, 0, 0, 1}, colorBlinkTextB{1, 1, 1, 1};
  glm::vec4 colorListLine = RankingBoard::kListLine;
  // The place numbers of the first three rows; the others keep the template's colour.
  glm::vec4 colorRank[3] = {RankingBoard::kRank[0], RankingBoard::kRank[1], RankingBoard::kRank[2]};
  Tab country, world, multiplayer;
  Ref<GameObject> parentListFriend, panelLoadingA, panelFBLogin;
  bool statusPost = false;
  float requestTime = 0.1f;
  float maxTime = 10.0f;
  float timeCountUp = 1.0f;

  // Localised labels: each takes the text of its list at the player's language.
  Ref<Text> textPlay, textScore, textDoubleCoin, textNoName, textLoginFB, textNoteBonus;
  std::vector<Ref<Text>> textTopFriend, textTopCountry, textTopWorld, textTopMultiplayer, textLoading;

  void CallStart();
  void ChangeAllLanguage();
  void Update_UI();
  // Pays the run's coins a second time (the rewarded video's grant), and saves them.
  void CallReward(bool obj);
  void BlinkDoubleCoin();
  // Once this opening's upload is over, asks for the three boards; else looks again later.
  void PostScoreWorld();
  // Builds a tab's board from a list answer.
  void BuildBoard(Tab& tab, const std::string& answer);

  void ButtonTopFacebookClick();
  void ButtonTopCountryClick();
  void ButtonTopWorldClick();
  void ButtonTopMultiplayerClick();
  void ButtonGoHomeClick();
  void ButtonPlayClick();
  void ButtonShopClick();
  void ButtonLoginFacebook();
  // Asks the rewarded video for the double coins (what the double-coins button calls).
  void ButtonDoubleCoinClick();

  void Update() override;
  void OnDisable() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  // Requests and downloads in flight (tests and the state dump).
  size_t pending() const { return country.pending() + world.pending() + multiplayer.pending(); }
  bool uploadEnded() const { return uploadEnded_; }

 private:
  struct CountUp {
    Ref<Text> text;
    float target = 0.0f;
    float time = -1.0f;
  };
  Coroutine PostScore();
  void RequestList(Tab& tab, const std::string& url, const HttpFormFields& form);
  RankingBoard::Look BoardLook() const;
  void ShowHero(bool afterRun);
  void SetBlink(bool coloured);
  void ShowTab(GameObject* friends, GameObject* country, GameObject* world, GameObject* multiplayer);
  void LeavePage(GameObject* to);

  CountUp upScore_, upCoin_;
  bool uploadEnded_ = false;
};

}  // namespace zv
