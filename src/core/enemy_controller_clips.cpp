// The chaser's clips: the replayed run, jump and fall, the end-of-run reaction and the poses
// of the menu and the start staging.
#include "core/enemy_controller.h"
#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/animation/animation.h"

namespace zv {

Animation* EnemyController::Clips() const {
  if (aniEnemy) return aniEnemy.get();
  return gameObject() ? gameObject()->GetComponent<Animation>() : nullptr;
}

void EnemyController::CallAniNew(const std::string& aniClip, StatusHero typeAni, bool loopAni, float speedMore,
                                 float speedAdd, float maxSpeed) {
  Animation* clips = Clips();
  float speed = numEditSpeed * speedMore + speedAdd;
  if (maxSpeed != -1.0f && speed > maxSpeed) speed = maxSpeed;
  if (clips && !aniClip.empty() && clips->PlayFromStart(aniClip, speed, loopAni ? WrapMode::Loop : WrapMode::Once))
    mesRunAniNow = typeAni;
}

float EnemyController::CallAniMenu(const std::string& aniClip, float speedAni) {
  Animation* clips = Clips();
  AnimationState* state = clips && !aniClip.empty() ? (*clips)[aniClip] : nullptr;
  if (!state) return 0.0f;
  const float length = state->length();
  state->speed = speedAni;
  // A pose goes on from where it is: the menu and the staging ask for it again and again.
  const float keep = state->time;
  clips->Play(aniClip);
  state->time = keep;
  return speedAni > 0.0f ? length / speedAni : 0.0f;
}

void EnemyController::PlayAnimation() {
  switch (mesRunAniNow) {
    case StatusHero::fall: CallAniNew(aniFall, StatusHero::fall, false, 1.0f, 0.0f, -1.0f); break;
    case StatusHero::jump: CallAniNew(aniJump, StatusHero::jump, false, 1.0f, 0.0f, -1.0f); break;
    case StatusHero::run:
      CallAniNew(aniRun, StatusHero::run, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
      break;
    default: break;  // lane changes, rolls and idles keep the clip that runs
  }
}

void EnemyController::ReturnRunBasic() {
  if (Modules::statusGame == StatusGame::over || mesRunAniNow == StatusHero::fall) return;
  if (Animation* clips = Clips(); clips && clips->isPlaying()) return;
  PlayAnimation();
}

void EnemyController::PlayEndOfRunReaction() {
  if (overGame || (Modules::statusGame != StatusGame::over && Modules::statusGame != StatusGame::stop)) return;
  const HeroController* hero = Hero();
  if (!hero) return;
  switch (hero->statusHero) {
    case StatusHero::fallC: CallAniNew(aniAttack, StatusHero::fallC, false, 1.0f, 0.0f, -1.0f); break;
    case StatusHero::fallB: CallAniNew(aniStan, StatusHero::fallB, false, 1.0f, 0.0f, -1.0f); break;
    case StatusHero::fallA: CallAniNew(aniStan, StatusHero::fallA, false, 1.0f, 0.0f, -1.0f); break;
    default: return;  // not a crash (say, a fall out of the world): look again next frame
  }
  overGame = true;
}

std::string EnemyController::PlayingClip() const {
  const Animation* clips = Clips();
  if (!clips) return {};
  for (const AnimationState& state : clips->states())
    if (state.enabled) return state.name();
  return {};
}

}  // namespace zv
