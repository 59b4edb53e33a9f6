#include "platform/services/rewarded_video.h"

namespace zv {
namespace {

// Without a video service nothing is offered and a request that slips through is refused.
class NoVideo final : public RewardedVideo {
 public:
  bool Ready() const override { return false; }
  void Play(const std::string&, Done done) override {
    if (done) done(false);
  }
};

RewardedVideo* installed = nullptr;

}  // namespace

RewardedVideo& RewardedVideo::Current() {
  static NoVideo none;
  return installed ? *installed : none;
}

void RewardedVideo::Install(RewardedVideo* video) { installed = video; }

}  // namespace zv
