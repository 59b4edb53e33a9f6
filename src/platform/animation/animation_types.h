#pragma once

namespace zv {

// How a clip's time maps to its pose once it runs past the end.
enum class WrapMode {
  Default,       // take the clip's own mode (a clip with Default plays once)
  Once,          // stops at the end, the last pose stays applied
  Loop,          // starts over
  PingPong,      // forth and back
  ClampForever,  // holds the last pose and keeps counting as playing
};

// Which clock drives an animation component. Pause dialogs animate while timeScale is 0.
enum class AnimationUpdateMode {
  Normal,        // scaled time
  UnscaledTime,  // real time, still capped by Time::maximumDeltaTime
};

}  // namespace zv
