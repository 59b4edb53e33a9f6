#pragma once
// The race panel over the run: the opponent's avatar and live picture, and the verdict when
// the race ends. A win counts towards the win bonus tiers, paid and saved together.
#include <string>

#include <glm/vec4.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class Image;
class Text;

// The tier a win reaches: totalWinAfter counts this win; coins 0 means nothing is paid.
struct WinBonus {
  int coins = 0;
  int bonusWinAfter = 0;
  int tierWins = 0;  // 3, 10 or 30: the number the title shows
};
WinBonus WinBonusFor(int totalWinAfter, int bonusWinBefore);

class RunEffectViewEnemy final : public Behaviour {
 public:
  static constexpr int kMaxWins = 100;

  Ref<Text> textMessage;
  glm::vec4 colorWin{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 colorLose{1.0f, 0.0f, 0.0f, 1.0f};
  AudioClip::Ptr audioEffect;
  Ref<Image> avatarEnemy;
  Ref<Image> imageCheck;
  Ref<GameObject> imageLoading;
  bool statusRun = false;
  Ref<GameObject> modelResultOnline;
  bool mesWin = true;
  std::string stringTitle;
  int bonusCoins = 0;

  void ResetView();
  void StartView(bool gameWin);
  void HideEffect();

  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void CountWin();
  void ShowPose(bool win);
};

}  // namespace zv
