#pragma once
// The desktop's rewarded video: a short sponsor screen the game draws over everything, with
// the seconds left in a ring and a close button. Watched means the countdown ran out; the
// close button before that ends it unwatched.
#include <string>

#include "platform/services/rewarded_video.h"

namespace zv {

class SponsorScreenVideo final : public RewardedVideo {
 public:
  // What the screen says, in the player's language; set by the game before a request.
  struct Look {
    std::string title = "A word from our sponsor";
    std::string product = "ZELVORAN SNEAKERS";
    std::string slogan = "Run further. Land softer.";
    std::string font = "en-Title";       // of the title, in the player's language
    std::string brandFont = "en-Title";   // of the product's name
    std::string sloganFont = "en-Title";  // of the slogan, in the player's language
    bool rightToLeft = false;  // read from the right: the close button in the top left corner
  };

  float seconds = 5.0f;  // how long the sponsor has the screen
  Look look;

  bool Ready() const override { return !playing_; }
  void Play(const std::string& placement, Done done) override;

  bool playing() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace zv
