/*
 * Watches the game frame by frame and runs a set of checks once per settled stay at the menu.
 * AfterFrame tracks when a run starts and how long the menu has been up, then CheckMenu compares
 * the save record, looks for leftovers of the run and, after a run, compares the world's census
 * with a stored baseline. Each check gathers its findings into text and hands it to Fail, which
 * counts, logs and traces it.
 */
#include "app/soak/soak_checker.h"

#include "app/soak/saved_record.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"

namespace zv::app {
namespace {

// Limits only the list in the dump: after 60 failures the count says 60 and the list holds the
// first 50.
constexpr size_t kFailuresKept = 50;

PageMainGame* MainPage() {
  Camera* main = Camera::Main();
  return main ? main->gameObject()->GetComponent<PageMainGame>() : nullptr;
}

}  // namespace

SoakChecker::SoakChecker(Engine& engine) : engine_(engine) {
  // The callback holds a bare this, so the destructor has to unregister it.
  StateDump::Register("soak", [this] { return Dump(); });
}

SoakChecker::~SoakChecker() { StateDump::Unregister("soak"); }

bool SoakChecker::AtMenu() const {
  return engine_.world().activeSceneName() == "MainGame" && Modules::statusGame == StatusGame::menu &&
         Modules::containMainGame && Modules::containMainGame->activeSelf();
}

void SoakChecker::AfterFrame() {
  const bool atMenu = AtMenu();
  // Any status but the menu's counts as being in a run, so game over and a revive stay within the
  // same run; only the change from false to true starts a new one.
  const bool inRun = engine_.world().activeSceneName() == "MainGame" && Modules::statusGame != StatusGame::menu;
  if (inRun && !inRun_) {
    ++runsStarted_;
    runSinceCheck_ = true;
  }
  inRun_ = inRun;
  // Counts consecutive frames, so one frame away from the menu starts the wait again. The test
  // below is for equality, which makes it fire on frame 30 and not on frame 31 of the same stay.
  menuFrames_ = atMenu ? menuFrames_ + 1 : 0;
  // The first settled menu gives nothing to compare with yet; every later one follows a run.
  if (menuFrames_ == kSettleFrames && (runSinceCheck_ || !baseline_)) CheckMenu();
}

void SoakChecker::CheckMenu() {
  const bool afterRun = runSinceCheck_;
  runSinceCheck_ = false;
  // Raised before the checks so that their failures carry the number of the run just finished.
  if (afterRun) ++runsChecked_;
  CheckSaveRecord();
  CheckNothingLeftOpen();
  // The census is taken after the first run: the first run makes the things that live on
  // from then (the result pages' pieces), and every later menu must hold just as many.
  if (afterRun) CheckCensus();
  Trace::Event("soak-check", {{"run", runsChecked_}, {"failures", failureCount_}});
}

void SoakChecker::CheckSaveRecord() {
  // Read before the reload, which passes the same Modules fields through the store.
  const nlohmann::json live = SavedRecord();
  std::string problem;
  const nlohmann::json reloaded = ReloadSavedRecord(&problem);
  if (!problem.empty()) Fail("save-record", problem);
  const std::string diff = RecordDifferences(live, reloaded);
  if (!diff.empty()) Fail("save-record", "memory vs store: " + diff);
}

void SoakChecker::CheckCensus() {
  const WorldCensus now = WorldCensus::Take(engine_.world());
  // Another hero or board brings other models, so their object counts cannot be held against the
  // old baseline.
  const bool restaged = baseline_ && (Modules::codeHeroUse != baselineHero_ || Modules::codeSkisUse != baselineSkis_);
  if (!baseline_ || restaged) {
    if (restaged) Trace::Event("soak-rebaseline", {{"hero", Modules::codeHeroUse}, {"skis", Modules::codeSkisUse}});
    baseline_ = now;
    baselineHero_ = Modules::codeHeroUse;
    baselineSkis_ = Modules::codeSkisUse;
    // Against itself every plain count cancels out, leaving the track pool's own rules: with 40
    // pieces listed and 39 distinct, this reports "40 -> 39".
    const std::string own = now.DifferencesFrom(now);  // the within-census invariants only
    if (!own.empty()) Fail("pools", own);
    return;
  }
  // The baseline is not moved after a failure, so a lasting leak is reported again at each later
  // menu until the hero or board changes.
  const std::string diff = now.DifferencesFrom(*baseline_);
  if (!diff.empty()) Fail("pools", diff);
}

void SoakChecker::CheckNothingLeftOpen() {
  // Everything found is joined into one text, so a menu with several leftovers counts as one
  // failure.
  std::string left;
  auto expect = [&left](bool ok, const std::string& what) {
    if (!ok) left += (left.empty() ? "" : "; ") + what;
  };
  if (PageMainGame* page = MainPage()) {
    for (const std::string& dialog : page->OpenDialogNames()) expect(false, "dialog " + dialog + " open");
    // The menu's own page is meant to be showing and is passed over below, as are empty entries.
    const std::vector<GameObject*> roots = page->PageRoots();
    for (GameObject* root : roots)
      if (root && root != Modules::containMainGame.get()) expect(!root->activeSelf(), "page " + root->name() + " shown");
  } else {
    expect(false, "no main page");
  }
  expect(engine_.time().timeScale() == 1.0f, "time scale " + std::to_string(engine_.time().timeScale()));
  expect(Modules::coinPlayer == 0 && Modules::scorePlayer == 0.0f, "run counters not reset");
  const bool anyItem = Modules::useSkis || Modules::usePower || Modules::useMagnet || Modules::useRocket ||
                       Modules::useJumper || Modules::useXPoint || Modules::useCable || Modules::useBonus;
  expect(!anyItem, "a power-up still on");
  expect(Modules::timeSaveMe == 0, "revive price not reset");
  if (!left.empty()) Fail("menu", left);
}

void SoakChecker::Fail(const std::string& check, const std::string& detail) {
  ++failureCount_;
  Log("soak check failed after run " + std::to_string(runsChecked_) + " (" + check + "): " + detail);
  Trace::Event("soak-failure", {{"run", runsChecked_}, {"check", check}, {"detail", detail}});
  if (failures_.size() < kFailuresKept) failures_.push_back({{"run", runsChecked_}, {"check", check}, {"detail", detail}});
}

nlohmann::json SoakChecker::Dump() const {
  return {{"runsStarted", runsStarted_},
          {"runsChecked", runsChecked_},
          {"failureCount", failureCount_},
          {"failures", failures_}};
}

}  // namespace zv::app
