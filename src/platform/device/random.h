#pragma once
#include <cstdint>
#include <random>

namespace zv {

// The one generator behind all game randomness. Same seed, same calls -> same numbers on every
// platform and standard library: the engine is std::mt19937 (its output is fixed by the C++
// standard) and the ranges are mapped by our own code, since std distributions differ between
// library versions.
class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 5489u;

  explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }
  // Uniform in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Uniform in [min, maxInclusive]; the bounds may come in either order.
  float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float value();
  uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

  // The instance game code draws from. Tests and replays either seed it or swap in their own
  // with GlobalOverride.
  static Random& Global();

  // Points Global() at another instance for as long as it lives.
  class GlobalOverride {
   public:
    explicit GlobalOverride(Random& replacement);
    ~GlobalOverride();
    GlobalOverride(const GlobalOverride&) = delete;
    GlobalOverride& operator=(const GlobalOverride&) = delete;

   private:
    Random* previous_;
  };

 private:
  std::mt19937 engine_;
};

}  // namespace zv
