#pragma once
// A rewarded video the test answers by hand: it records each request and holds its answer
// until Finish.
#include <string>
#include <utility>
#include <vector>

#include "platform/services/rewarded_video.h"

namespace zv::test {

class ScriptedVideo final : public RewardedVideo {
 public:
  ScriptedVideo() { RewardedVideo::Install(this); }
  ~ScriptedVideo() override { RewardedVideo::Install(nullptr); }

  bool ready = true;
  std::vector<std::string> placements;

  bool Ready() const override { return ready; }
  void Play(const std::string& placement, Done done) override {
    placements.push_back(placement);
    pending_ = std::move(done);
  }
  bool waiting() const { return static_cast<bool>(pending_); }
  void Finish(bool watched) {
    Done done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(watched);
  }

 private:
  Done pending_;
};

}  // namespace zv::test
