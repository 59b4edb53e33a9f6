#pragma once
// The rewarded video that pays for the leaderboard's double coins. The advert controller
// installs the player when it starts; until then there is no video to watch and the offer
// pays nothing.
#include <functional>

namespace zv {

struct RewardSeam {
  // Shows a rewarded video and calls done(true) once it was watched to the end.
  static inline std::function<void(std::function<void(bool)> done)> showRewardedVideo;

  static void ShowRewardedVideo(std::function<void(bool)> done) {
    if (showRewardedVideo) showRewardedVideo(std::move(done));
  }
};

}  // namespace zv
