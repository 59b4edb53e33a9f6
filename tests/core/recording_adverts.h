#pragma once
// An advertising service the test drives by hand: it records what it was asked to load and
// show, and raises the events only when the test says so.
#include <string>
#include <vector>

#include "platform/services/advert_service.h"

namespace zv::test {

class RecordingAdverts final : public AdvertService {
 public:
  int interstitialLoads = 0;
  int interstitialShows = 0;
  int rewardLoads = 0;
  std::vector<std::string> rewardShows;  // the placements played

  void LoadInterstitial(const std::string&) override { ++interstitialLoads; }
  void ShowInterstitial() override { ++interstitialShows; }
  void LoadRewardBasedVideo(const std::string&) override { ++rewardLoads; }
  void ShowRewardBasedVideo(const std::string& placement) override { rewardShows.push_back(placement); }

  AdvertEvents& raise() { return *events(); }
  // The video played to its end (or was closed first), as a vendor reports it.
  void EndVideo(bool watched) {
    if (watched) raise().HandleRewardBasedVideoCompleted();
    raise().HandleRewardBasedVideoClosed();
  }
};

}  // namespace zv::test
