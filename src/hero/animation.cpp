// Which clip the hero plays, at what speed, and the return to running once a one-shot clip
// is over.
#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/animation/animation.h"
#include "platform/device/random.h"

namespace zv {

namespace {
using K = TypeAniRun;

int Value(K k) { return static_cast<int>(k); }
// Compares the enum's numeric order, so the range checks below depend on how TypeAniRun is laid
// out; a kind inserted between two bounds joins that range.
bool Between(K k, K lo, K hi) { return Value(k) >= Value(lo) && Value(k) <= Value(hi); }

// Row of the action table: what each running style plays for an action.
struct ActionRow {
  // none marks an action the style has no clip for; the SetAni methods reach their default branch
  // on it and leave the current clip playing.
  K left, right, jump, jumpPower, down, fall, flightEnd;
};

// Flight rows have no jump, down or fall but do have a flightEnd; ground rows are the other way
// round. Any style not listed gets the normal running row.
ActionRow RowFor(K style) {
  switch (style) {
    case K::runMagnet:
      return {K::moveMagnetLeft, K::moveMagnetRight, K::jumpMagnet, K::jumpMagnetPower, K::downMagnet, K::fallMagnet, K::none};
    case K::runSkis:
      return {K::moveSkisLeft, K::moveSkisRight, K::jumpSkis, K::jumpSkisPower, K::downSkis, K::fallSkis, K::none};
    case K::runSkisMagnet:
      return {K::moveSkisMagnetLeft, K::moveSkisMagnetRight, K::jumpSkisMagnet, K::jumpSkisMagnetPower,
              K::downSkisMagnet,     K::fallSkisMagnet,      K::none};
    case K::runRocket:
      return {K::moveRocketLeft, K::moveRocketRight, K::none, K::none, K::none, K::none, K::fallRocket};
    case K::runRocketMagnet:
      return {K::moveRocketMagnetLeft, K::moveRocketMagnetRight, K::none, K::none, K::none, K::none, K::fallRocket};
    case K::runCable:
      return {K::moveCableLeft, K::moveCableRight, K::none, K::none, K::none, K::none, K::fallCable};
    case K::runCableMagnet:
      return {K::moveCableMagnetLeft, K::moveCableMagnetRight, K::none, K::none, K::none, K::none, K::fallCable};
    case K::runJumper:
      return {K::none, K::none, K::none, K::none, K::none, K::none, K::fallJumper};
    default:
      return {K::moveNormalLeft, K::moveNormalRight, K::jumpNormal, K::jumpPower, K::downNormal, K::fallNormal, K::none};
  }
}
}  // namespace

// Returns a reference into the caller's list, or to a static empty string for an empty list, which
// CallAniNew then ignores. Range's upper bound is exclusive, so three clips give index 0, 1 or 2.
const std::string& HeroController::PickClip(const std::vector<std::string>& list) const {
  static const std::string kNone;
  if (list.empty()) return kNone;
  if (list.size() == 1) return list.front();
  return list[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(list.size())))];
}

// Speed is numSpeedAni * speedMore + speedAdd, capped unless maxSpeed is -1: with 1.2, 1, 0.5 and
// a cap of 1.5, the sum 1.7 becomes 1.5. mesAniRunNow changes only when PlayFromStart succeeds, so
// a missing or empty clip leaves the record of the current one intact.
void HeroController::CallAniNew(const std::string& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                                float speedAdd, float maxSpeed) {
  Animation* clips = Clips();
  float speed = numSpeedAni * speedMore + speedAdd;
  if (maxSpeed != -1.0f && speed > maxSpeed) speed = maxSpeed;
  if (clips && !aniClip.empty() && clips->PlayFromStart(aniClip, speed, loopAni ? WrapMode::Loop : WrapMode::Once))
    mesAniRunNow = typeAni;
}

// Plays a pose without touching mesAniRunNow or using numSpeedAni. Returns how many seconds the
// clip takes, so a length of 2 at speed 0.5 gives 4; it is 0 for a clip that is not found and for
// a speed of 0 or less.
float HeroController::CallAniMenu(const std::string& aniClip, float speedAni, bool loopAni) {
  Animation* clips = Clips();
  AnimationState* state = clips && !aniClip.empty() ? (*clips)[aniClip] : nullptr;
  if (!state) return 0.0f;
  const float length = state->length();
  state->speed = speedAni;
  state->wrapMode = loopAni ? WrapMode::Loop : WrapMode::Once;
  // A pose keeps its place when asked again (the menu re-poses the hero often).
  if (!clips->IsPlaying(aniClip)) {
    // Read before Play and written back after it, so the clip goes on from its old place even if
    // Play rewinds.
    const float keep = state->time;
    clips->Play(aniClip);
    state->time = keep;
  }
  return speedAni > 0.0f ? length / speedAni : 0.0f;
}

void HeroController::PlayRunClip(TypeAniRun kind) {
  const std::string* clip = &aniRunNormal;
  switch (kind) {
    case K::runMagnet: clip = &aniRunMagnet; break;
    case K::runSkis: clip = &aniRunSkis; break;
    case K::runSkisMagnet: clip = &aniRunSkisMagnet; break;
    case K::runRocket: clip = &aniRunRocket; break;
    case K::runRocketMagnet: clip = &aniRunRocketMagnet; break;
    case K::runCable: clip = &aniRunCable; break;
    case K::runCableMagnet: clip = &aniRunCableMagnet; break;
    case K::runJumper: clip = &aniRunJumper; break;
    // kind is rewritten too, so mesAniRunNow records the clip that plays and not the unlisted
    // style passed in.
    default: kind = K::runNormal; break;
  }
  CallAniNew(*clip, kind, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void HeroController::SetAniMoveSide(bool moveLeft) {
  // typeAniRun is the running style, mesAniRunNow the clip last started; the style picks the row
  // and is not changed by the move, so the hero can return to it.
  const ActionRow row = RowFor(typeAniRun);
  const K kind = moveLeft ? row.left : row.right;
  const std::string* clip = nullptr;
  switch (kind) {
    case K::moveNormalLeft: clip = &aniLeftNormal; break;
    case K::moveMagnetLeft: clip = &aniLeftMagnet; break;
    case K::moveSkisLeft: clip = &aniLeftSkis; break;
    case K::moveSkisMagnetLeft: clip = &aniLeftSkisMagnet; break;
    case K::moveRocketLeft: clip = &aniLeftRocket; break;
    case K::moveRocketMagnetLeft: clip = &aniLeftRocketMagnet; break;
    case K::moveCableLeft: clip = &PickClip(aniLeftCable); break;
    case K::moveCableMagnetLeft: clip = &PickClip(aniLeftCableMagnet); break;
    case K::moveNormalRight: clip = &aniRightNormal; break;
    case K::moveMagnetRight: clip = &aniRightMagnet; break;
    case K::moveSkisRight: clip = &aniRightSkis; break;
    case K::moveSkisMagnetRight: clip = &aniRightSkisMagnet; break;
    case K::moveRocketRight: clip = &aniRightRocket; break;
    case K::moveRocketMagnetRight: clip = &aniRightRocketMagnet; break;
    case K::moveCableRight: clip = &PickClip(aniRightCable); break;
    case K::moveCableMagnetRight: clip = &PickClip(aniRightCableMagnet); break;
    default: return;  // the trampoline has no side clip
  }
  CallAniNew(*clip, kind, false, 0.75f, 0.0f, -1.0f);
}

void HeroController::SetAniJump() {
  const ActionRow row = RowFor(typeAniRun);
  // usePower selects the long-jump column. At numSpeedAni 1.2 the looped jumps play at 2.4 and the
  // others, both ski power jumps included, once at 2.1.
  const K kind = Modules::usePower ? row.jumpPower : row.jump;
  const std::vector<std::string>* list = nullptr;
  switch (kind) {
    case K::jumpNormal: list = &aniJumpNormal; break;
    case K::jumpPower: list = &aniJumpPower; break;
    case K::jumpMagnet: list = &aniJumpMagnet; break;
    case K::jumpMagnetPower: list = &aniJumpMagnetPower; break;
    case K::jumpSkis: list = &aniJumpSkis; break;
    case K::jumpSkisPower: list = &aniJumpSkisPower; break;
    case K::jumpSkisMagnet: list = &aniJumpSkisMagnet; break;
    case K::jumpSkisMagnetPower: list = &aniJumpSkisMagnetPower; break;
    default: return;
  }
  // The two sneaker jumps on foot loop their clip for the whole long jump.
  const bool loop = kind == K::jumpPower || kind == K::jumpMagnetPower;
  CallAniNew(PickClip(*list), kind, loop, loop ? 2.0f : 1.75f, 0.0f, -1.0f);
}

void HeroController::SetAniDown() {
  const K kind = RowFor(typeAniRun).down;
  const std::vector<std::string>* list = nullptr;
  switch (kind) {
    case K::downNormal: list = &aniDownNormal; break;
    case K::downMagnet: list = &aniDownMagnet; break;
    case K::downSkis: list = &aniDownSkis; break;
    case K::downSkisMagnet: list = &aniDownSkisMagnet; break;
    default: return;
  }
  CallAniNew(PickClip(*list), kind, false, 1.0f, 0.0f, -1.0f);
}

void HeroController::SetAniFalling() {
  // Set before the row is looked up, so the state becomes fall even for a flight style, which has
  // no fall clip.
  statusHero = StatusHero::fall;
  const K kind = RowFor(typeAniRun).fall;
  const std::string* clip = nullptr;
  switch (kind) {
    case K::fallNormal: clip = &aniFallNormal; break;
    case K::fallMagnet: clip = &aniFallMagnet; break;
    case K::fallSkis: clip = &aniFallSkis; break;
    case K::fallSkisMagnet: clip = &aniFallSkisMagnet; break;
    default: return;
  }
  CallAniNew(*clip, kind, false, 1.0f, 0.0f, -1.0f);
}

void HeroController::SetAniRemoveJumperRocketCable() {
  // Looked up while typeAniRun still names the flight; SetAniAfterFall overwrites it at the end.
  // On a ground style flightEnd is none, and the method returns with the style untouched.
  const K kind = RowFor(typeAniRun).flightEnd;
  const std::string* clip = nullptr;
  switch (kind) {
    case K::fallRocket: clip = &aniFallRocket; break;
    case K::fallCable: clip = &aniFallCable; break;
    case K::fallJumper: clip = &aniFallJumper; break;
    default: return;
  }
  CallAniNew(*clip, kind, false, 1.0f, 0.0f, -1.0f);
  SetAniAfterFall();
}

void HeroController::SetAniAfterFall() {
  // Only the style is chosen here, from the item flags, so these must be up to date before the
  // call; the clip itself starts with the next PlayRunClip.
  if (Modules::useSkis)
    typeAniRun = Modules::useMagnet ? K::runSkisMagnet : K::runSkis;
  else
    typeAniRun = Modules::useMagnet ? K::runMagnet : K::runNormal;
}

void HeroController::SetAniSeeSide() {
  if (Random::Global().Range(0, 2) == 0)
    CallAniNew(aniSideLeft, K::seeSideLeft, false, 1.0f, 0.0f, -1.0f);
  else
    CallAniNew(aniSideRight, K::seeSideRight, false, 1.0f, 0.0f, -1.0f);
}

bool HeroController::CheckAniRunBasic() const { return Between(mesAniRunNow, K::runNormal, K::runJumper); }

bool HeroController::CheckAniAllowReturnRun() const { return !Between(mesAniRunNow, K::jumpNormal, K::fallJumper); }

bool HeroController::CheckAniAllowJump() const {
  // The range ends at jumpSkisMagnetPower, earlier than in CheckAniAllowReturnRun: it refuses a
  // second jump while a jump clip is the current one.
  return !Between(mesAniRunNow, K::jumpNormal, K::jumpSkisMagnetPower) && !AnyFlightItem();
}

bool HeroController::CheckAniAllowDown() const { return !AnyFlightItem(); }

bool HeroController::CheckAniAllowSkis() const { return !Modules::useSkis && !AnyFlightItem(); }

void HeroController::ReturnRunBasic() {
  Animation* clips = Clips();
  const bool playing = clips && clips->isPlaying();
  // Nothing is handed over until the current clip has ended; looped running clips do not end by
  // themselves and so stop here each time.
  if (playing) return;
  if (Modules::statusGame == StatusGame::flyScene) {
    // The balloon ride: the take-off clip hands over to the climb, the landing clip to the run.
    if (mesAniRunNow == K::balloonDown) {
      SetReturnRunBasic(true);
      Modules::statusGame = StatusGame::play;
    } else if (mesAniRunNow == K::balloonUp) {
      // Once the looped driver clip plays, mesAniRunNow is balloonDriver and this branch is not
      // entered again, so FlyBalloon is not repeated.
      CallAniNew(aniDriver, K::balloonDriver, true, 1.0f, 0.0f, Modules::maxSpeedAni);
      FlyBalloon();
    }
    return;
  }
  // A crash into the scenery ends with the camera behind cracked glass.
  if (Modules::statusGame == StatusGame::over && statusHero == StatusHero::fallB) {
    ShowPanelCrack();
    return;
  }
  if (Modules::statusGame == StatusGame::play && !CheckAniRunBasic() && clips) SetReturnRunBasic(true);
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
  // ResetDown stands first, so it is called even when overBonusRoad is set; swapping the two would
  // skip it. If either is true, no run clip is started here.
  if (ResetDown(true, true) || overBonusRoad) return;
  // A jump or fall clip that ended in the air holds its last pose until the landing.
  if (autoReturn && !CheckAniAllowReturnRun()) return;
  // Any style other than runSkisMagnet gets the plain ski run here, and RemoveSpeedSlow is called
  // on this path alone, while AutoControlLast is left out.
  if (mesAniRunNow == K::callSkis) {
    PlayRunClip(typeAniRun == K::runSkisMagnet ? K::runSkisMagnet : K::runSkis);
    RemoveSpeedSlow();
    statusHero = StatusHero::run;
    return;
  }
  PlayRunClip(typeAniRun);
  if ((typeAniRun == K::runSkis || typeAniRun == K::runSkisMagnet) && skisHide) skisHide->SetActive(true);
  statusHero = StatusHero::run;
  AutoControlLast();
}

}  // namespace zv
