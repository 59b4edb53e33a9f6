#include "autopilot/autopilot.h"

#include <algorithm>

#include "autopilot/autopilot_stats.h"
#include "autopilot/hero_sense.h"
#include "autopilot/track_perception.h"
#include "autopilot/tutorial_guide.h"
#include "autopilot/ui_paths.h"
#include "core/end_of_run_dialogs.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "platform/ui/canvas.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/services/house_advert_service.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// One call for the board is enough; calling again at once would only waste the next.
constexpr double kBoardCooldown = 2.0;
// The wallet's in-run buttons, and when a run has settled enough to spend from them.
constexpr const char* kHeadStartButton = "ButtonHeadStart";
constexpr const char* kBoosterButton = "ButtonScoreBooster";
constexpr double kWalletAfterSeconds = 3.0;

// The full-screen overlays of the advert service: the rewarded video's sponsor screen and the
// house adverts between runs. Each is a canvas of its own; looking among the few canvases
// spares a walk over every object each frame.
GameObject* OverlayShown(const char* name) {
  if (!Engine::HasCurrent()) return nullptr;
  for (const Canvas* canvas : Engine::Current().world().Enlisted<Canvas>()) {
    GameObject* go = canvas->gameObject();
    if (go->name() == name && !go->transform()->parent() && go->activeInHierarchy()) return go;
  }
  return nullptr;
}

bool InPlay(StatusGame s) {
  return s == StatusGame::play || s == StatusGame::flyScene || s == StatusGame::bonusEffect;
}

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

HeroController* Hero() {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

SwipeDirection DirectionOf(PilotMove move) {
  switch (move) {
    case PilotMove::Left: return SwipeDirection::Left;
    case PilotMove::Right: return SwipeDirection::Right;
    case PilotMove::Jump: return SwipeDirection::Up;
    default: return SwipeDirection::Down;
  }
}

int ParseCount(const Text* text) {
  if (!text) return -1;
  return Modules::IntParseFast(text->text);
}

}  // namespace

void Autopilot::Start() {
  demo_ = MenuDemo(demoIdleSeconds);
  if (Input* input = Input::Of(Engine::Current())) finger_ = std::make_unique<TouchActuator>(*input);
}

PageMainGame* Autopilot::Page() const {
  for (PageMainGame* page : gameObject()->world().Enlisted<PageMainGame>()) return page;
  return nullptr;
}

bool Autopilot::PlayerActed(const Input& input) const {
  for (const Touch& t : input.touches())
    if (t.fingerId != TouchActuator::kFinger && t.phase == TouchPhase::Began) return true;
  for (Key key : {Key::Escape, Key::Space, Key::Left, Key::Right, Key::Up, Key::Down, Key::Return})
    if (input.GetKeyDown(key)) return true;
  return false;
}

void Autopilot::Update() {
  if (!finger_) return;
  Engine& engine = Engine::Current();
  const double now = engine.time().unscaledTimeExact();
  AutopilotStats& stats = AutopilotStats::Global();
  if (menuDemo) {
    const bool inMenu = Modules::statusGame == StatusGame::menu && Shown(Modules::containMainGame);
    demo_.Update(engine.time().unscaledDeltaTime(), inMenu, PlayerActed(finger_->input()));
  }
  stats.engaged = engaged();
  stats.demo = !alwaysOn && demo_.engaged();
  TrackRuns(engine.time().deltaTime());
  LearnRoll(engine.time().timeExact());
  if (!engaged()) return;
  if (PassDialogs(now) || SpendCoins(now) || PassPages(now)) return;
  if (Modules::statusGame == StatusGame::menu) {
    TapToPlay(now);
    return;
  }
  menuSince_ = -1.0;
  if (Modules::statusGame != StatusGame::play || now < nextLook_) return;
  nextLook_ = now + reactionSeconds;
  if (FollowGuide(now)) return;
  if (SpendWallet(now)) return;
  Steer(now);
}

void Autopilot::TrackRuns(float dt) {
  AutopilotStats& stats = AutopilotStats::Global();
  const StatusGame status = Modules::statusGame;
  if (!inRun_ && status == StatusGame::start && engaged()) {
    inRun_ = true;
    stats.StartRun();
    runStartedAt_ = Engine::Current().time().timeExact();
    boosterSpent_ = headStartSpent_ = false;
  }
  if (inRun_) {
    if (InPlay(status)) stats.currentSurvival += dt;
    if (status != StatusGame::menu) lastScore_ = Modules::scorePlayer;
    if (status == StatusGame::over && InPlay(lastStatus_)) {
      ++stats.crashes;
      TraceCrash();
    }
    if (InPlay(status) && lastStatus_ == StatusGame::over) ++stats.revivesUsed;
    if (status == StatusGame::menu) {
      stats.EndRun(lastScore_);
      Trace::Event("autopilot.run", {{"survival", stats.survivalSeconds.back()}, {"score", lastScore_}});
      inRun_ = false;
    }
  }
  // What was pressed in one phase of the game says nothing about the next: the same page may
  // show again after another run.
  if (status != lastStatus_) shown_ = nullptr;
  lastStatus_ = status;
}

void Autopilot::TraceCrash() const {
  nlohmann::json ahead = nlohmann::json::array();
  for (const SeenObstacle& o : lastView_.obstacles) {
    if (ahead.size() >= 4) break;
    ahead.push_back({{"kind", HazardKindName(o.kind)},
                     {"lane", o.lane},
                     {"z", {o.min.z, o.max.z}},
                     {"y", {o.min.y, o.max.y}},
                     {"x", {o.min.x, o.max.x}},
                     {"speed", o.closingSpeed}});
  }
  nlohmann::json hero = nullptr;
  if (const HeroController* h = Hero()) {
    const glm::vec3 p = h->transform()->position();
    hero = {{"x", p.x}, {"y", p.y}, {"lane", h->numberLaneOld}, {"target", h->numberLaneNew},
            {"rolling", h->isDown}, {"jumping", !h->doneJumpHero}, {"side", std::string(EnumName(h->typeCollider))}};
  }
  Trace::Event("autopilot.crash", {{"ahead", ahead}, {"hero", hero}, {"decision", lastReason_}});
}

void Autopilot::LearnRoll(double now) {
  const HeroController* hero = Hero();
  if (!hero) return;
  if (hero->isDown && rollStart_ < 0.0) rollStart_ = now;
  if (!hero->isDown && rollStart_ >= 0.0) {
    // Rolls cut short by a step or a jump say nothing about their length.
    const float lasted = static_cast<float>(now - rollStart_);
    if (hero->doneMoveLeftRight && hero->doneJumpHero) rollSeconds_ = lasted;
    rollStart_ = -1.0;
  }
}

void Autopilot::Steer(double now) {
  HeroController* hero = Hero();
  if (!hero) return;
  lastView_ = PerceiveWorld(gameObject()->world());
  const double gameNow = Engine::Current().time().timeExact();
  const float rollLeft = rollStart_ >= 0.0 ? std::max(0.0f, rollSeconds_ - static_cast<float>(gameNow - rollStart_)) : 0.0f;
  const HeroView seen = SenseHero(*hero, rollSeconds_, rollLeft);
  const PilotDecision d = planner_.Plan(lastView_, seen);
  AutopilotStats& stats = AutopilotStats::Global();
  if (d.hoverboard && now >= nextBoard_) {
    finger_->DoubleTap(now);
    nextBoard_ = now + kBoardCooldown;
    ++stats.hoverboardsCalled;
  } else if (d.move != PilotMove::None) {
    finger_->Swipe(DirectionOf(d.move), now);
  }
  lastReason_ = d.reason;
  if (d.hoverboard || d.move != PilotMove::None) {
    stats.lastDecision = d.reason;
    Trace::Event("autopilot.move", {{"move", d.hoverboard ? "hoverboard" : PilotMoveName(d.move)},
                                    {"reason", d.reason},
                                    {"hero", {{"x", seen.x}, {"y", seen.y}, {"vy", seen.vy}, {"canJump", seen.canJump},
                                              {"canSteer", seen.canSteer}, {"canRoll", seen.canRoll}}}});
  }
}

bool Autopilot::FollowGuide(double now) {
  if (Modules::gameGuide != "YES") return false;
  const std::optional<GuideRequest> ask = ReadGuide(Modules::panelGameGuide.get());
  if (!ask) return true;  // the tutorial track is empty: nothing to dodge while it talks
  if (!ReadyToPress(Modules::panelGameGuide.get(), now)) return true;
  if (ask->action == ScriptAction::Press) {
    // The lesson's button; its dialog is passed with the others.
    Press(Modules::containButtonBuy.get(), kHeadStartButton, now);
    return true;
  }
  if (ask->action == ScriptAction::DoubleTap)
    finger_->DoubleTap(now);
  else
    finger_->Swipe(ask->direction, now);
  // The next instruction is read afresh, after it has been shown for a moment.
  pressed_ = false;
  shownSince_ = now;
  return true;
}

bool Autopilot::SpendWallet(double now) {
  // The menu's demo never spends the player's wallet; a run spends at most one of each, early.
  if (!alwaysOn || !Modules::containButtonBuy) return false;
  const double played = Engine::Current().time().timeExact() - runStartedAt_;
  if (played < kWalletAfterSeconds) return false;
  GameObject* buttons = Modules::containButtonBuy.get();
  if (!boosterSpent_ && !FindButtonPath(buttons, kBoosterButton).empty()) {
    Press(buttons, kBoosterButton, now);
    boosterSpent_ = true;
    if (pressed_) ++AutopilotStats::Global().scoreBoostersUsed;
    return true;
  }
  // A head start is a flight over what comes: taken when the button is free (no roof above).
  if (!headStartSpent_ && Modules::allowUseHoverbike && !FindButtonPath(buttons, kHeadStartButton).empty()) {
    Press(buttons, kHeadStartButton, now);
    headStartSpent_ = true;
    return true;
  }
  return false;
}

void Autopilot::LaunchHeadStart(GameObject* dialog, double now) {
  if (!ReadyToPress(dialog, now)) return;
  const bool tutorial = Modules::gameGuide == "YES";
  Press(dialog, "ButtonUse", now);
  if (!pressed_) return;
  headStartSpent_ = true;
  shown_ = nullptr;  // the same dialog shows again for the next head start
  AutopilotStats& stats = AutopilotStats::Global();
  ++stats.headStartsUsed;
  const double at = Engine::Current().time().timeExact();
  if (stats.firstHeadStartTime < 0.0) stats.firstHeadStartTime = at;
  Trace::Event("autopilot.headstart", {{"time", at}, {"tutorial", tutorial}});
}

bool Autopilot::ReadyToPress(GameObject* shown, double now) {
  if (shown != shown_.get()) {
    shown_ = shown;
    shownSince_ = now;
    pressed_ = false;
  }
  return !pressed_ && now - shownSince_ >= readSeconds;
}

void Autopilot::Press(GameObject* root, const std::string& button, double now) {
  const std::string path = FindButtonPath(root, button);
  if (path.empty()) return;
  pressed_ = finger_->Press(path, now);
  if (pressed_) Trace::Event("autopilot.press", {{"path", path}});
}

bool Autopilot::ReviveAffordable() const {
  // The dialog shows the price and the keys owned; the menu's demo never spends the player's keys.
  if (!alwaysOn) return false;
  const auto* offer = Modules::mesSaveMeBox ? Modules::mesSaveMeBox->GetComponent<MessageSaveMe>() : nullptr;
  if (!offer || !offer->mesShow) return false;
  const int price = ParseCount(offer->textKey.get());
  const int keys = ParseCount(offer->totalTextKey.get());
  return price > 0 && keys >= price;
}

bool Autopilot::PassDialogs(double now) {
  if (Shown(Modules::mesSaveMeBox)) {
    // Without the keys the offer is let run out.
    if (ReadyToPress(Modules::mesSaveMeBox.get(), now) && ReviveAffordable())
      Press(Modules::mesSaveMeBox.get(), "ButtonSaveMe", now);
    return true;
  }
  if (Shown(Modules::mesNotEnoughKey)) {
    if (ReadyToPress(Modules::mesNotEnoughKey.get(), now)) Press(Modules::mesNotEnoughKey.get(), "ButtonCancel", now);
    return true;
  }
  if (OverlayShown("SponsorScreen")) return true;  // the video runs its course
  if (GameObject* advert = OverlayShown(HouseAdvertService::kPanelName)) {
    // Closed as soon as its close button appears.
    if (ReadyToPress(advert, now)) Press(advert, "ButtonClose", now);
    return true;
  }
  if (PageMainGame* page = Page(); page && Shown(page->useHuoJianProp)) {
    LaunchHeadStart(page->useHuoJianProp.get(), now);
    return true;
  }
  if (Shown(Modules::bonusFirstBox)) {
    if (ReadyToPress(Modules::bonusFirstBox.get(), now)) Press(Modules::bonusFirstBox.get(), "ButtonCloseBox", now);
    return true;
  }
  if (Shown(Modules::resultOnlineBox)) {
    if (ReadyToPress(Modules::resultOnlineBox.get(), now)) Press(Modules::resultOnlineBox.get(), "ButtonOkay", now);
    return true;
  }
  if (Modules::statusGame != StatusGame::menu) return false;
  // A racer waits in the search until the opponent is found.
  if (PageMainGame* page = Page(); race && page && Shown(page->findOpponentsBox)) return true;
  // Any other dialog over the menu (a prompt that opened itself) is closed.
  if (PageMainGame* page = Page())
    for (const Ref<GameObject>* box : {&page->rateBox, &page->mesSetting, &page->missionsBox, &page->challengeBox,
                                       &page->getSkisBox, &page->getKeysBox, &page->findOpponentsBox,
                                       &page->shareFBBox, &page->inviteFBBox, &page->listLanguageBox})
      if (Shown(*box)) {
        if (ReadyToPress(box->get(), now)) Press(box->get(), "ButtonClose", now);
        return true;
      }
  return false;
}

bool Autopilot::PassPages(double now) {
  if (Shown(Modules::containHighScore)) {
    if (ReadyToPress(Modules::containHighScore.get(), now))
      Press(Modules::containHighScore.get(), "ButtonTapToContinue", now);
    return true;
  }
  // Boxes are opened and collected one tap at a time until the page hands over.
  if (Shown(Modules::containOpenBox)) {
    // A box takes a second to open; a tap a little after that opens or collects the next.
    if (ReadyToPress(Modules::containOpenBox.get(), now) || now - boxTapAt_ >= 1.3) {
      Press(Modules::containOpenBox.get(), "ButtonTapScene", now);
      boxTapAt_ = now;
    }
    return true;
  }
  for (const Ref<GameObject>* page : {&Modules::containAchievement, &Modules::containShopItem,
                                      &Modules::containHeroConstruct})
    if (Shown(*page)) {
      if (ReadyToPress(page->get(), now)) Press(page->get(), "ButtonHome", now);
      return true;
    }
  return false;
}

bool Autopilot::SpendCoins(double now) {
  // The menu's demo plays with the player's wallet untouched.
  if (!alwaysOn) return false;
  const bool inMenu = Shown(Modules::containMainGame);
  if (inMenu) {
    if (menuSince_ < 0.0) menuSince_ = now;
    if (now - menuSince_ < menuWaitSeconds) return false;  // the menu settles first
  }
  const std::optional<CoinSpender::Step> step = spender_.Next();
  if (!step) return false;
  if (now < nextSpend_) return true;
  const std::string path = FindButtonPath(step->root, step->button);
  if (path.empty()) return true;  // a list still filling in
  if (finger_->Press(path, now)) {
    Trace::Event("autopilot.spend", {{"button", step->button}, {"coins", Modules::totalCoin}});
    nextSpend_ = now + readSeconds;
    if (inMenu) menuSince_ = -1.0;
  }
  return true;
}

void Autopilot::TapToPlay(double now) {
  if (!Shown(Modules::containMainGame)) return;
  if (menuSince_ < 0.0) menuSince_ = now;
  if (now - menuSince_ < menuWaitSeconds) return;
  if (race) {
    if (Modules::startViewOnline) return;  // the race has started; the run follows
    Press(Modules::containMainGame.get(), "ButtonOnline", now);
    menuSince_ = now + 2.0;
    return;
  }
  finger_->Tap(now);
  menuSince_ = now + 2.0;  // one tap; if the menu is still there later, tap again
}

}  // namespace zv
