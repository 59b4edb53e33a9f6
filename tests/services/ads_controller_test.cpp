/*
 * Takes ADSController through its interstitial and rewarded video states against a service that
 * counts loads and shows. A request starts a load, and the loaded event, raised by the test,
 * either shows the advert or keeps it for later. Time passes only through Advance, so the timeout
 * needs no real waiting. For rewarded videos the fixture records the answers that come back.
 */
#include "services/ads_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "../core/recording_adverts.h"

namespace zv {
namespace {

using test::RecordingAdverts;

class AdsControllerTest : public ::testing::Test {
 protected:
  // The answer the last rewarded request got, if any.
  RewardedVideo::Done Remember() {
    // Counts the answers besides keeping the last one, so a request answered twice is noticed. It
    // captures the fixture and must not be called after the test ends.
    return [this](bool watched) {
      ++answers;
      answer = watched;
    };
  }

  RecordingAdverts service;
  // Built on service, so it has to be declared after it; it is then also destroyed first.
  ADSController ads{service};
  std::optional<bool> answer;
  int answers = 0;
};

TEST_F(AdsControllerTest, InterstitialRequestsWaitForTheLoadAndGiveUpAfterTheTimeout) {
  ads.RequestInterstitial(true);
  ads.RequestInterstitial(false);
  EXPECT_EQ(ads.interstitialState, AdsState::Loading);
  EXPECT_FALSE(ads.interstitialAutoShow) << "the second request's flag holds";
  EXPECT_EQ(service.interstitialLoads, 1) << "one load in flight";

  // One second short of the timeout the load is still awaited. The next step reaches the limit
  // exactly, and that already counts as expired.
  ads.Advance(ADSController::kLoadTimeout - 1.0f);
  EXPECT_EQ(ads.interstitialState, AdsState::Loading);
  ads.Advance(1.0f);
  EXPECT_EQ(ads.interstitialState, AdsState::None);
  ads.RequestInterstitial(false);
  EXPECT_EQ(service.interstitialLoads, 2) << "a lost load does not block the next";
}

TEST_F(AdsControllerTest, InterstitialIsShownOnceLoadedAndOnlyOnce) {
  ads.RequestInterstitial(false);
  service.raise().HandleInterstitialLoaded();
  EXPECT_EQ(ads.interstitialState, AdsState::Loaded);
  ads.RequestInterstitial(false);  // the next menu keeps the advert it has
  EXPECT_EQ(ads.interstitialState, AdsState::Loaded);
  EXPECT_EQ(service.interstitialShows, 0);
  ads.ShowInterstitial();
  // The first call has put the state back to None, so this one finds nothing to show.
  ads.ShowInterstitial();
  EXPECT_EQ(service.interstitialShows, 1);
  EXPECT_EQ(ads.interstitialState, AdsState::None);

  ads.RequestInterstitial(true);  // asked to show as soon as it has loaded
  service.raise().HandleInterstitialLoaded();
  EXPECT_EQ(service.interstitialShows, 2);
  EXPECT_EQ(ads.interstitialState, AdsState::None);
  EXPECT_FALSE(ads.interstitialAutoShow);
}

TEST_F(AdsControllerTest, OnlyTheVideosEndAnswersTheRequest) {
  struct Case {
    const char* name;
    bool watched;
  };
  for (const Case c : {Case{"watched", true}, Case{"closed early", false}}) {
    SCOPED_TRACE(c.name);
    // Both rounds share one fixture, so the first round's answer must be cleared or it could pass
    // for the second's.
    answer.reset();
    answers = 0;
    ads.Play("gift", Remember());
    // Ready tells whether a new request can be made, not whether a video is loaded: it is false
    // from the request until its answer.
    EXPECT_FALSE(ads.Ready());
    service.raise().HandleRewardBasedVideoLoaded();
    EXPECT_EQ(answers, 0) << "a load is not a completion";
    ASSERT_FALSE(service.rewardShows.empty());
    EXPECT_EQ(service.rewardShows.back(), "gift");
    service.raise().HandleRewardBasedVideoOpened();
    service.raise().HandleRewardBasedVideoStarted();
    service.EndVideo(c.watched);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, c.watched);
    EXPECT_TRUE(ads.Ready());
  }
}

TEST_F(AdsControllerTest, RewardedRequestWhileLoadedConsumesTheVideo) {
  // Loads without showing, and passes no callback because nobody is waiting for an answer yet.
  ads.RequestRewardBasedVideo(false, nullptr);
  service.raise().HandleRewardBasedVideoLoaded();
  EXPECT_EQ(ads.rewardState, AdsState::Loaded);
  EXPECT_TRUE(service.rewardShows.empty());

  // Uses the video already loaded, so the load count stays at 1. No end of the video is raised in
  // this test, hence no answer.
  ads.RequestRewardBasedVideo(true, Remember());
  EXPECT_EQ(ads.rewardState, AdsState::None);
  EXPECT_FALSE(ads.rewardVideoAutoShow);
  EXPECT_EQ(service.rewardShows.size(), 1u);
  EXPECT_EQ(answers, 0) << "the request itself answers nothing";
  EXPECT_EQ(service.rewardLoads, 1);
}

TEST_F(AdsControllerTest, LostVideoLoadAnswersNotWatchedAndGoesIdle) {
  ads.Play("revive", Remember());
  // The first request is still waiting, so this one must not replace its callback; if it is
  // answered at all, the answer has to be false.
  ads.Play("gift", [](bool watched) { EXPECT_FALSE(watched) << "one request at a time"; });
  ads.Advance(ADSController::kLoadTimeout);
  EXPECT_EQ(ads.rewardState, AdsState::None);
  // An empty optional does not equal false, so this also proves that the timeout gave an answer.
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(ads.Ready());
  // A load that turns up after all is kept for the next request, and pays nobody now.
  service.raise().HandleRewardBasedVideoLoaded();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(service.rewardShows.empty());
}

}  // namespace
}  // namespace zv
