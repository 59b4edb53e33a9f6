/*
 * Runs one small state machine per advert kind: a request goes from None to Loading, the service's
 * loaded event to Loaded, and showing goes back to None. A rewarded request also carries a
 * callback, answered true when the video completes and false when it closes early or its load
 * times out. The service drives the Handle methods, while EarlyUpdate feeds the timeouts.
 */
#include "services/ads_controller.h"

#include <utility>

#include "platform/log/log.h"

namespace zv {

ADSController* ADSController::Instance = nullptr;

ADSController::ADSController(AdvertService& service) : service_(service) {
  service_.Listen(this);
  Instance = this;
}

ADSController::~ADSController() {
  service_.Listen(nullptr);
  // A controller made later may have taken Instance over, so it is cleared only while it still
  // points here.
  if (Instance == this) Instance = nullptr;
}

void ADSController::RequestInterstitial(bool autoShow) {
  if (interstitialState == AdsState::Loaded) {
    // A loaded advert is kept for the next show; asked to show now, it is used at once.
    if (autoShow) ShowInterstitial();
    return;
  }
  // Set before the Loading test, so a repeated request can change whether the running load shows
  // itself without starting a second one.
  interstitialAutoShow = autoShow;
  if (interstitialState == AdsState::Loading) return;
  interstitialState = AdsState::Loading;
  interstitialWait_ = 0.0f;
  service_.LoadInterstitial(interstitialUnit);
}

void ADSController::ShowInterstitial() {
  // Remembered before the state is reset. The reset comes ahead of the service call, so an event
  // raised inside that call already finds None.
  const bool loaded = interstitialState == AdsState::Loaded;
  interstitialAutoShow = false;
  interstitialState = AdsState::None;
  if (loaded) service_.ShowInterstitial();
}

void ADSController::RequestRewardBasedVideo(bool autoShow, Done callback) {
  // Replaces a waiting callback without answering it; Play turns a second request away before it
  // gets here.
  callBack = std::move(callback);
  if (rewardState == AdsState::Loaded && autoShow) {
    ShowRewardBasedVideo();
    return;
  }
  rewardVideoAutoShow = autoShow;
  if (rewardState != AdsState::None) return;
  rewardState = AdsState::Loading;
  rewardWait_ = 0.0f;
  service_.LoadRewardBasedVideo(rewardUnit);
}

void ADSController::ShowRewardBasedVideo() {
  const bool loaded = rewardState == AdsState::Loaded;
  rewardState = AdsState::None;
  rewardVideoAutoShow = false;
  if (loaded) service_.ShowRewardBasedVideo(placement_);
}

void ADSController::HandleInterstitialLoaded() {
  Log("Interstitial: Đã load xong");
  interstitialState = AdsState::Loaded;
  if (interstitialAutoShow) ShowInterstitial();
}

void ADSController::HandleInterstitialOpened() { Log("Interstitial: Đã show"); }
void ADSController::HandleInterstitialClosed() { Log("Interstitial: Đã đóng"); }
void ADSController::HandleInterstitialLeftApplication() { Log("Interstitial: Rời khỏi ứng dụng"); }

void ADSController::HandleRewardBasedVideoLoaded() {
  // A load is not a completion: the one waiting hears only how the video ended.
  Log("Reward Based Video: Đã load xong");
  rewardState = AdsState::Loaded;
  if (rewardVideoAutoShow) ShowRewardBasedVideo();
}

void ADSController::HandleRewardBasedVideoOpened() { Log("Reward Based Video: Đã mở"); }
void ADSController::HandleRewardBasedVideoStarted() { Log("Reward Based Video: Đã bắt đầu chạy"); }

void ADSController::HandleRewardBasedVideoCompleted() {
  Log("Reward Based Video: Đã xem hết");
  Answer(true);
}

void ADSController::HandleRewardBasedVideoClosed() {
  Log("Reward Based Video: Đã đóng");
  // Closed before it was watched to the end (after a completion nobody waits any more).
  Answer(false);
}

void ADSController::HandleRewardBasedVideoLeftApplication() { Log("Reward Based Video: Rời khỏi ứng dụng"); }

void ADSController::Play(const std::string& placement, Done done) {
  if (callBack) {
    if (done) done(false);
    return;
  }
  // Stored before the request, because a video that is already loaded is shown within that call
  // and uses it.
  placement_ = placement;
  Trace::Event("advert.request", {{"kind", "reward"}, {"placement", placement}});
  RequestRewardBasedVideo(true, std::move(done));
}

void ADSController::Advance(float seconds) {
  // The wait grows only while loading, since && skips the addition in any other state.
  if (interstitialState == AdsState::Loading && (interstitialWait_ += seconds) >= kLoadTimeout) {
    Log("Interstitial: no answer from the advert service, given up");
    interstitialState = AdsState::None;
    interstitialAutoShow = false;
  }
  if (rewardState == AdsState::Loading && (rewardWait_ += seconds) >= kLoadTimeout) {
    Log("Reward Based Video: no answer from the advert service, given up");
    rewardState = AdsState::None;
    rewardVideoAutoShow = false;
    // Without this answer callBack would stay set, and Ready would keep reporting false.
    Answer(false);
  }
}

void ADSController::EarlyUpdate() {
  if (Engine::HasCurrent()) Advance(Engine::Current().time().unscaledDeltaTime());
}

void ADSController::Answer(bool watched) {
  if (!callBack) return;
  // Emptied before the call, so the callback may start another Play at once, and a close that
  // follows a completion finds nobody to answer.
  Done done = std::move(callBack);
  callBack = nullptr;
  done(watched);
}

}  // namespace zv
