#pragma once
// The desktop's advertising service: adverts of our own house. An interstitial is a
// full-screen panel the game draws, promoting one of its own modes, heroes or pages, with a
// close button that appears after a few seconds; a rewarded video is played by the given
// player (the sponsor screen). Nothing is fetched, so a load is answered on the next frame.
#include <functional>
#include <string>

#include "platform/loop/engine.h"
#include "platform/services/advert_service.h"
#include "platform/services/rewarded_video.h"

namespace zv {

class HouseAdvertService final : public AdvertService, public FrameSystem {
 public:
  // What one house advert says, in the player's language.
  struct Panel {
    std::string headline;
    std::string line;
    std::string glyph;          // the big picture in the middle
    std::string font = "en-Title";
    std::string bodyFont = "en-Body";
    float hue[3] = {0.2f, 0.5f, 0.95f};  // the panel's colour
    bool rightToLeft = false;  // read from the right: the close button in the top left corner
  };
  // The next advert to show; called at every show so it can rotate and follow the language.
  using Picker = std::function<Panel()>;

  HouseAdvertService(RewardedVideo& player, Picker picker);

  float closeAfter = 3.0f;  // real seconds before the close button appears

  void LoadInterstitial(const std::string& unit) override;
  void ShowInterstitial() override;
  void LoadRewardBasedVideo(const std::string& unit) override;
  void ShowRewardBasedVideo(const std::string& placement) override;

  void EarlyUpdate() override;

  static constexpr const char* kPanelName = "HouseAdvert";

 private:
  RewardedVideo& player_;
  Picker picker_;
  bool interstitialDue_ = false;
  bool rewardDue_ = false;
};

}  // namespace zv
