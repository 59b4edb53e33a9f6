#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zv {

// Phase of the game; the main page's state machine runs over it.
enum class StatusGame : int32_t { menu = 0, start = 1, play = 2, pause = 3, flyScene = 4, over = 5, bonusEffect = 6, stop = 7 };

// Kinds of pickups and rewards.
enum class TypeItems : int32_t {
  coin = 0,
  key = 1,
  sneaker = 2,
  magnet = 3,
  jetpack = 4,
  trampoline = 5,
  xpoint = 6,
  hoverboard = 7,
  scoreBooster = 8,
  headStart = 9,
  mysteryBox = 10,
  hoverbike = 11,
  balloon = 12,
  missions = 13,
  challenge = 14,
  nextGate = 15,
  roadBonus = 16,
  boxBonus = 17,
  startTunner = 18,
  endTunner = 19,
};

// The hero's motion state; fallA..fallC are the three crash states.
enum class StatusHero : int32_t { idle = 0, run = 1, jump = 2, down = 3, left = 4, right = 5, fall = 6, fallA = 7, fallB = 8, fallC = 9 };

// Side of a contact; slower is a stumble that only slows the hero.
enum class TypeCollider : int32_t { top = 0, bottom = 1, right = 2, left = 3, front = 4, slower = 5 };

// An obstacle's crash rule.
enum class TypeBarrier : int32_t { normal = 0, alwaysFall = 1, neverFall = 2, slowSpeed = 3 };

// Kind of crash; policeCatch is being caught by the chaser.
enum class TypeFalling : int32_t { front = 0, back = 1, backScene = 2, policeCatch = 3 };

// What attracts a coin.
enum class TypeMagnet : int32_t { magnet = 0, sneaker = 1, hoverboard = 2 };

// Names of each enumeration, indexed by value (all of them run 0, 1, 2, ... without gaps).
template <class E>
struct EnumNames;

template <>
struct EnumNames<StatusGame> {
  static constexpr std::array<std::string_view, 8> names = {"menu", "start", "play", "pause", "flyScene", "over", "bonusEffect", "stop"};
};
template <>
struct EnumNames<TypeItems> {
  static constexpr std::array<std::string_view, 20> names = {
      "coin",       "key",       "sneaker",  "magnet",   "jetpack",   "trampoline", "xpoint",
      "hoverboard", "scoreBooster", "headStart", "mysteryBox", "hoverbike", "balloon", "missions",
      "challenge",  "nextGate",  "roadBonus", "boxBonus", "startTunner", "endTunner"};
};
template <>
struct EnumNames<StatusHero> {
  static constexpr std::array<std::string_view, 10> names = {"idle", "run", "jump", "down", "left", "right", "fall", "fallA", "fallB", "fallC"};
};
template <>
struct EnumNames<TypeCollider> {
  static constexpr std::array<std::string_view, 6> names = {"top", "bottom", "right", "left", "front", "slower"};
};
template <>
struct EnumNames<TypeBarrier> {
  static constexpr std::array<std::string_view, 4> names = {"normal", "alwaysFall", "neverFall", "slowSpeed"};
};
template <>
struct EnumNames<TypeFalling> {
  static constexpr std::array<std::string_view, 4> names = {"front", "back", "backScene", "policeCatch"};
};
template <>
struct EnumNames<TypeMagnet> {
  static constexpr std::array<std::string_view, 3> names = {"magnet", "sneaker", "hoverboard"};
};

// The value's name, or "" for a value outside the enumeration (a bad cast or a corrupt message).
template <class E>
constexpr std::string_view EnumName(E value) {
  const auto i = static_cast<int32_t>(value);
  const auto& names = EnumNames<E>::names;
  return (i >= 0 && static_cast<size_t>(i) < names.size()) ? names[static_cast<size_t>(i)] : std::string_view{};
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(static_cast<int32_t>(i));
  return std::nullopt;
}

}  // namespace zv
