/*
 * Presses the main page's record, stop and share buttons against a scripted video service, then
 * checks the calls that reached the service and the status the page keeps. Each press ends as
 * entries in the service's call log and changes to its flags, which the tests read back. Stopping
 * and finishing the file are separate steps here, so the gap between them can be tested. In the
 * page's status 0 is at rest, 1 recording and 2 paused.
 */
#include "core/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_page_fixture.h"
#include "platform/services/gameplay_video.h"

namespace zv {
namespace {

// A video service the test finishes by hand: a stop leaves the file unfinished until the
// test says it was written.
class ScriptedRecorder final : public GameplayVideo {
 public:
  ScriptedRecorder() { Install(this); }
  ~ScriptedRecorder() override { Install(nullptr); }
  bool ready = true;
  bool refuseStart = false;     // the file cannot be opened: Start leaves it not recording
  bool finishWhenAwaited = false;  // the file is written while the share waits for it
  bool recording = false, paused = false, finished = false;
  std::vector<std::string> calls;

  bool Ready() const override { return ready; }
  // A refused start is still logged, so the attempt shows in calls while recording stays false.
  void Start() override { Call("start", !refuseStart, false); }
  void Pause() override { Call("pause", true, true); }
  void Resume() override { Call("resume", true, false); }
  void Stop() override { Call("stop", false, false); }
  bool IsRecording() const override { return recording; }
  bool IsPaused() const override { return paused; }
  bool HasFinishedFile() const override { return finished; }
  void AwaitFinishedFile() override {
    calls.push_back("await");
    finished = finished || finishWhenAwaited;
  }
  void Share(const std::string&, long long) override { calls.push_back("share"); }

 private:
  void Call(const char* what, bool rec, bool pause) {
    calls.push_back(what);
    recording = rec;
    paused = pause;
  }
};

class Recording : public ::testing::Test {
 protected:
  // Declared before the rig, so it is installed when the page is built and, as members go in
  // reverse order, still there while the page is destroyed.
  ScriptedRecorder service;
  test::MainPageRig rig;
  PageMainGame& page = *rig.page;
};

TEST_F(Recording, RecordButtonStartsPausesAndResumes) {
  std::vector<int> status;
  for (int press = 0; press < 3; ++press) {
    page.ButtonRecord();
    status.push_back(page.statusRecord);
  }
  EXPECT_EQ(status, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(service.calls, (std::vector<std::string>{"start", "pause", "resume"}));
  page.ButtonStopRecord();
  EXPECT_EQ(page.statusRecord, 0);
}

TEST_F(Recording, StopAtRestAndAServiceNotReadyChangeNothing) {
  page.ButtonStopRecord();
  EXPECT_EQ(page.statusRecord, 0);
  EXPECT_TRUE(service.calls.empty());
  service.ready = false;
  page.ButtonRecord();
  EXPECT_EQ(page.statusRecord, 0);
  EXPECT_TRUE(service.calls.empty());
}

TEST_F(Recording, AVideoIsThereOnlyOnceItsFileIsFinishedAndShareStopsFirst) {
  page.ButtonRecord();
  EXPECT_FALSE(Recorder::Instance().isAvailableVideo()) << "recording is not a video yet";
  page.ButtonUploadVideo();  // share while recording
  // The await returns with finished still false, so the press ends there and no share follows.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"start", "stop", "await"})) << "stopped, nothing unfinished shared";
  EXPECT_FALSE(service.recording);
  EXPECT_EQ(page.statusRecord, 0);

  service.finished = true;  // the file has been written
  EXPECT_TRUE(Recorder::Instance().isAvailableVideo());
  page.ButtonUploadVideo();
  EXPECT_EQ(service.calls.back(), "share");
}

TEST_F(Recording, ShareWhileRecordingSharesTheFileOnceTheStopHasWrittenIt) {
  // Makes the await turn finished true, so the same press can go on to share.
  service.finishWhenAwaited = true;
  page.ButtonRecord();
  page.ButtonUploadVideo();
  EXPECT_EQ(service.calls, (std::vector<std::string>{"start", "stop", "await", "share"}));
}

TEST_F(Recording, AStartTheServiceCouldNotOpenLeavesTheButtonAtRest) {
  service.refuseStart = true;
  page.ButtonRecord();
  // The service was ready and the press went through, yet the status has to follow what the
  // service reports after Start.
  EXPECT_EQ(page.statusRecord, 0);
  EXPECT_FALSE(Recorder::Instance().isAvailableVideo());
}

TEST_F(Recording, BackToTheMenuStopsARecordingStillRunning) {
  page.ButtonRecord();
  page.ResetGame();
  EXPECT_EQ(service.calls.back(), "stop");
  EXPECT_FALSE(service.recording);
  EXPECT_EQ(page.statusRecord, 0);
}

}  // namespace
}  // namespace zv
