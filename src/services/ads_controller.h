#pragma once
// The game's side of the advertising service: it asks for interstitials and rewarded videos,
// hears the service's events and keeps one small state per advert kind. It is also the
// rewarded video the game's offers play (the free gifts, the revive, the head start): a
// request loads a video, shows it as soon as it has loaded and answers watched or not.
#include <string>

#include "platform/loop/engine.h"
#include "platform/services/advert_service.h"
#include "platform/services/rewarded_video.h"

namespace zv {

enum class AdsState { None = 0, Created = 1, Loading = 2, Loaded = 3, Error = 4 };

class ADSController final : public AdvertEvents, public RewardedVideo, public FrameSystem {
 public:
  // A load the service never answers gives up after this many seconds of real time.
  static constexpr float kLoadTimeout = 20.0f;

  explicit ADSController(AdvertService& service);
  ~ADSController() override;

  // The controller of this game (the last one made); null when there is none.
  static ADSController* Instance;

  // The advert units handed to the service, one per kind.
  std::string interstitialUnit = "house-interstitial";
  std::string rewardUnit = "house-reward";

  AdsState interstitialState = AdsState::None;
  bool interstitialAutoShow = false;
  AdsState rewardState = AdsState::None;
  bool rewardVideoAutoShow = false;
  Done callBack;

  void RequestInterstitial(bool autoShow);
  void ShowInterstitial();
  void RequestRewardBasedVideo(bool autoShow, Done callback);
  void ShowRewardBasedVideo();

  void HandleInterstitialLoaded() override;
  void HandleInterstitialOpened() override;
  void HandleInterstitialClosed() override;
  void HandleInterstitialLeftApplication() override;
  void HandleRewardBasedVideoLoaded() override;
  void HandleRewardBasedVideoOpened() override;
  void HandleRewardBasedVideoStarted() override;
  void HandleRewardBasedVideoCompleted() override;
  void HandleRewardBasedVideoClosed() override;
  void HandleRewardBasedVideoLeftApplication() override;

  // The rewarded video the offers see: one request at a time.
  bool Ready() const override { return !callBack; }
  void Play(const std::string& placement, Done done) override;

  // Counts the real seconds a load has waited; the engine calls it every frame.
  void Advance(float seconds);
  void EarlyUpdate() override;

 private:
  // Hands the answer to the one waiting, once.
  void Answer(bool watched);

  AdvertService& service_;
  std::string placement_;
  float interstitialWait_ = 0.0f;
  float rewardWait_ = 0.0f;
};

}  // namespace zv
