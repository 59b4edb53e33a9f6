#pragma once
// A rewarded video: the player is offered a short video and is rewarded only when it has been
// watched to its end. One request at a time; the answer comes back once, on the game's thread,
// a few frames or seconds later.
#include <functional>
#include <string>

namespace zv {

class RewardedVideo {
 public:
  using Done = std::function<void(bool watched)>;

  virtual ~RewardedVideo() = default;

  // A video can be requested now.
  virtual bool Ready() const = 0;
  // Plays the video of the placement; done(true) when it was watched to the end, done(false)
  // when it was cut short or could not play. A request while one is playing is refused at
  // once with done(false).
  virtual void Play(const std::string& placement, Done done) = 0;

  // The service in use: the installed one; without one, no video is ever ready.
  static RewardedVideo& Current();
  // The host puts its service in place (tests their scripted one); null removes it.
  static void Install(RewardedVideo* video);
};

}  // namespace zv
