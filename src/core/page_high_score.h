#pragma once
// The new-best page: the score counted up, the hero walking in, a tap to go on to the boxes
// or the leaderboard.
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Text;

class PageHighScore final : public Behaviour {
 public:
  Ref<Text> textHighScore;
  glm::vec3 pointBeginHero{-3.0f, 0.0f, 4.0f}, pointShowHero{0.0f, 0.0f, 4.0f};
  glm::vec3 angleBeginHero{0.0f, 90.0f, 0.0f};
  float speedMove = 3.0f;
  Ref<GameObject> myHero;
  Ref<Text> textTitleHighScore, textTapToContinue;

  void Update() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

  void CallStart();
  void TapToContinue();
  void MovePageOver();
};

}  // namespace zv
