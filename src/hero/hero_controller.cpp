#include "hero/hero_controller.h"

#include <nlohmann/json.hpp>

#include "core/modules.h"
#include "platform/animation/animation.h"
#include "platform/log/state_dump.h"

namespace zv {

Animation* HeroController::Clips() const { return gameObject() ? gameObject()->GetComponent<Animation>() : nullptr; }

float HeroController::CallAniMenu(const std::string& clip, float speed, bool loop) {
  Animation* clips = Clips();
  if (!clips || !clips->Play(clip)) return 0.0f;
  AnimationState* state = (*clips)[clip];
  state->speed = speed;
  state->wrapMode = loop ? WrapMode::Loop : WrapMode::ClampForever;
  return speed > 0.0f ? state->length() / speed : 0.0f;
}

void HeroController::SetupShowMenu(bool show) { showMenu = show; }

void HeroController::ReStart() {
  lastMove.clear();
  moveCount = 0;
  CallAniMenu(aniRun, 1.0f, true);
}

void HeroController::RecordMove(const char* move, bool checkMoreMove, const std::string& clip) {
  lastMove = move;
  lastCheckMoreMove = checkMoreMove;
  ++moveCount;
  Animation* clips = Clips();
  if (!clips || clip.empty() || !clips->Play(clip)) return;
  // Back to running once the move's clip is over.
  clips->PlayQueued(aniRun);
}

void HeroController::MoveLeft(bool checkMoreMove) { RecordMove("left", checkMoreMove, aniLeft); }
void HeroController::MoveRight(bool checkMoreMove) { RecordMove("right", checkMoreMove, aniRight); }
void HeroController::MoveUp(bool checkMoreMove) { RecordMove("up", checkMoreMove, aniUp); }
void HeroController::MoveDown(bool checkMoreMove) { RecordMove("down", checkMoreMove, aniDown); }
// The board itself comes with the power-ups; the request is what the input owes it.
void HeroController::UseSkis() { RecordMove("skis", false, {}); }

void HeroController::VisitRefs(RefVisitor& v) {
  v(mySkis);
  v(pointShowHero);
  for (auto& r : listObjectHide) v(r);
}

void RegisterHeroDump() {
  StateDump::Register("hero", [] {
    GameObject* go = Modules::mainCharacter.get();
    HeroController* hero = go ? go->GetComponent<HeroController>() : nullptr;
    if (!hero) return nlohmann::json(nullptr);
    const glm::vec3 p = go->transform()->position();
    return nlohmann::json{{"idHero", hero->idHero},
                          {"position", {p.x, p.y, p.z}},
                          {"lastMove", hero->lastMove},
                          {"moveCount", hero->moveCount},
                          {"showMenu", hero->showMenu}};
  });
}

}  // namespace zv
