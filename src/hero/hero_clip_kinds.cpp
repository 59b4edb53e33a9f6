/*
 * Maps each kind of hero clip to the names stored on one particular hero, so a caller can walk the
 * kinds without knowing the fields behind them. It is one switch over the enum that reads the
 * hero's public clip fields and hands back copies; the hero is not changed and nothing is played.
 * A field holding a single name is wrapped into a one-entry list, while a field that is a list
 * already is copied whole.
 */
#include "hero/hero_clip_kinds.h"

namespace zv {

// A single-name field left blank still gives one entry, an empty string, so a caller has to look
// at the entries and not just at the size.
std::vector<std::string> ClipNamesOfKind(const HeroController& h, TypeAniRun kind) {
  using K = TypeAniRun;
  // Every enumerator has its own case and there is no default, which lets compilers that warn
  // about unhandled enum values point out a kind added later.
  switch (kind) {
    case K::none: return {};
    case K::idleMenu: return {h.aniIdleMenu};
    case K::runNormal: return {h.aniRunNormal};
    case K::runMagnet: return {h.aniRunMagnet};
    case K::runSkis: return {h.aniRunSkis};
    case K::runSkisMagnet: return {h.aniRunSkisMagnet};
    case K::runRocket: return {h.aniRunRocket};
    case K::runRocketMagnet: return {h.aniRunRocketMagnet};
    case K::runCable: return {h.aniRunCable};
    case K::runCableMagnet: return {h.aniRunCableMagnet};
    case K::runJumper: return {h.aniRunJumper};
    case K::runBonus: return {h.aniRunBonus};
    case K::jumpNormal: return h.aniJumpNormal;
    case K::jumpPower: return h.aniJumpPower;
    case K::jumpMagnet: return h.aniJumpMagnet;
    case K::jumpMagnetPower: return h.aniJumpMagnetPower;
    case K::jumpSkis: return h.aniJumpSkis;
    case K::jumpSkisPower: return h.aniJumpSkisPower;
    case K::jumpSkisMagnet: return h.aniJumpSkisMagnet;
    case K::jumpSkisMagnetPower: return h.aniJumpSkisMagnetPower;
    case K::fallNormal: return {h.aniFallNormal};
    case K::fallMagnet: return {h.aniFallMagnet};
    case K::fallSkis: return {h.aniFallSkis};
    case K::fallSkisMagnet: return {h.aniFallSkisMagnet};
    case K::fallRocket: return {h.aniFallRocket};
    case K::fallCable: return {h.aniFallCable};
    case K::fallJumper: return {h.aniFallJumper};
    case K::moveNormalLeft: return {h.aniLeftNormal};
    case K::moveMagnetLeft: return {h.aniLeftMagnet};
    case K::moveSkisLeft: return {h.aniLeftSkis};
    case K::moveSkisMagnetLeft: return {h.aniLeftSkisMagnet};
    case K::moveRocketLeft: return {h.aniLeftRocket};
    case K::moveRocketMagnetLeft: return {h.aniLeftRocketMagnet};
    // The cable side moves are the only side moves kept as lists, hence no braces here.
    case K::moveCableLeft: return h.aniLeftCable;
    case K::moveCableMagnetLeft: return h.aniLeftCableMagnet;
    case K::moveNormalRight: return {h.aniRightNormal};
    case K::moveMagnetRight: return {h.aniRightMagnet};
    case K::moveSkisRight: return {h.aniRightSkis};
    case K::moveSkisMagnetRight: return {h.aniRightSkisMagnet};
    case K::moveRocketRight: return {h.aniRightRocket};
    case K::moveRocketMagnetRight: return {h.aniRightRocketMagnet};
    case K::moveCableRight: return h.aniRightCable;
    case K::moveCableMagnetRight: return h.aniRightCableMagnet;
    case K::downNormal: return h.aniDownNormal;
    case K::downMagnet: return h.aniDownMagnet;
    case K::downSkis: return h.aniDownSkis;
    case K::downSkisMagnet: return h.aniDownSkisMagnet;
    case K::callSkis: return {h.aniCallSkis};
    case K::balloonUp: return {h.aniMoveUp};
    case K::balloonDown: return {h.aniMoveDown};
    case K::balloonDriver: return {h.aniDriver};
    case K::seeSideLeft: return {h.aniSideLeft};
    case K::seeSideRight: return {h.aniSideRight};
    case K::wallLeftSkis: return {h.aniLeftSkisWall};
    case K::wallRightSkis: return {h.aniRightSkisWall};
    case K::wallLeftSkisMagnet: return {h.aniLeftSkisWallMagnet};
    case K::wallRightSkisMagnet: return {h.aniRightSkisWallMagnet};
    case K::dieFront: return {h.aniDieFront};
    case K::dieBack: return {h.aniDieBack};
    case K::dieBackScene: return {h.aniDieBackScene};
    case K::dieCatch: return {h.aniDieCatch};
  }
  // Reached only by a number cast to TypeAniRun that matches no enumerator.
  return {};
}

}  // namespace zv
