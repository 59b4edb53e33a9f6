#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/soak/world_census.h"

namespace zv {
class Engine;
}

namespace zv::app {

// --soak-check: after every run, once the game is settled back at the menu, checks that the
// save record on disk reads back as the values in memory, that no pooled object was lost or
// duplicated and no clone was left behind (the world's census matches the one after the first
// run), and that nothing of the run is still showing. Failures become "soak-failure" trace
// events, the "soak" dump section and a non-zero exit.
class SoakChecker {
 public:
  explicit SoakChecker(Engine& engine);
  ~SoakChecker();
  SoakChecker(const SoakChecker&) = delete;
  SoakChecker& operator=(const SoakChecker&) = delete;

  // Called by the app after every frame.
  void AfterFrame();
  int failureCount() const { return failureCount_; }
  nlohmann::json Dump() const;

  // Frames the menu must have been showing before it is checked: closing animations and
  // deferred destroys of the leaving pages are over by then.
  static constexpr int kSettleFrames = 30;

 private:
  bool AtMenu() const;
  void CheckMenu();
  void CheckSaveRecord();
  void CheckCensus();
  void CheckNothingLeftOpen();
  void Fail(const std::string& check, const std::string& detail);

  Engine& engine_;
  bool inRun_ = false;
  bool runSinceCheck_ = false;
  int menuFrames_ = 0;
  int runsStarted_ = 0;
  int runsChecked_ = 0;
  int failureCount_ = 0;
  nlohmann::json failures_ = nlohmann::json::array();
  std::optional<WorldCensus> baseline_;
  // The hero and board on stage when the baseline was taken: a new choice stages another
  // model, so the census starts again from it.
  std::string baselineHero_, baselineSkis_;
};

}  // namespace zv::app
