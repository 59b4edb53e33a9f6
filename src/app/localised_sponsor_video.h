#pragma once
// The desktop's rewarded video in the player's language: the sponsor screen, its lines taken
// from the language tables at each request.
#include "platform/services/sponsor_screen_video.h"

namespace zv::app {

class LocalisedSponsorVideo final : public RewardedVideo {
 public:
  bool Ready() const override { return screen_.Ready(); }
  void Play(const std::string& placement, Done done) override;

 private:
  SponsorScreenVideo screen_;
};

}  // namespace zv::app
