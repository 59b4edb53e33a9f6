#pragma once
// The effects level (Modules::reducedEffect) a launch plays at until the player picks one in
// the settings.
namespace zv {

struct EffectLevel {
  static constexpr int High = 0;
  static constexpr int Medium = 1;
  static constexpr int Low = 2;

  // Set by the harness (--effects): this launch plays at this level whatever the save says,
  // without writing it to the save record. -1: not set.
  static inline int forced = -1;

  // High, unless the pictures come from a software rasteriser: there High's four samples a
  // pixel more than double the frame time, so the game starts on Low.
  static int Default();
  // The level of this launch from the saved choice (empty when the player never chose).
  static int OfLaunch(int saved, bool chosen);
};

}  // namespace zv
