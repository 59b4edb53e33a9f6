#pragma once
// An advertising service: it loads and shows full-screen adverts (interstitials) and rewarded
// videos, and tells the one who listens what happened through the events below. A phone port
// fills it with its vendor's SDK; the desktop has house adverts of its own. Events arrive on the
// game's thread, never from inside the call that caused them.
#include <string>

namespace zv {

class AdvertEvents {
 public:
  virtual ~AdvertEvents() = default;

  virtual void HandleInterstitialLoaded() = 0;
  virtual void HandleInterstitialOpened() = 0;
  virtual void HandleInterstitialClosed() = 0;
  virtual void HandleInterstitialLeftApplication() = 0;

  virtual void HandleRewardBasedVideoLoaded() = 0;
  virtual void HandleRewardBasedVideoOpened() = 0;
  virtual void HandleRewardBasedVideoStarted() = 0;
  // The video was watched to its end: the player has earned the reward. Comes before Closed.
  virtual void HandleRewardBasedVideoCompleted() = 0;
  virtual void HandleRewardBasedVideoClosed() = 0;
  virtual void HandleRewardBasedVideoLeftApplication() = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  void Listen(AdvertEvents* events) { events_ = events; }

  // Fetches one advert of the unit; answered by the kind's Loaded event (or by nothing at all
  // when the network is lost: the caller keeps its own timeout).
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadRewardBasedVideo(const std::string& unit) = 0;
  // Plays the loaded video; placement names the offer it pays, for the service's records.
  virtual void ShowRewardBasedVideo(const std::string& placement) = 0;

 protected:
  AdvertEvents* events() const { return events_; }

 private:
  AdvertEvents* events_ = nullptr;
};

}  // namespace zv
