/*
 * Checks the game's enums against tables written out by hand, each row pairing a value with its
 * number and its name. One helper runs through a table and tests three directions: value to
 * number, value to name and name back to value. It first compares the table's length with the
 * enum's own list of names, so a value added on one side alone is reported. A second test covers
 * what lies outside the tables: numbers past either end and names that do not exist.
 */
#include "core/game_enums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

// Values are written into saves, messages and the dump by number and by name; both must stay
// exactly as the rest of the game expects.
template <class E>
struct Case {
  E value;
  int32_t number;
  std::string name;
};

template <class E>
void ExpectTable(const std::vector<Case<E>>& cases) {
  // A failed ASSERT leaves this helper but not the test that called it, so the tables of the other
  // enums are still checked.
  ASSERT_EQ(cases.size(), EnumNames<E>::names.size()) << "every value is listed";
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.value), c.number) << c.name;
    EXPECT_EQ(EnumName(c.value), c.name);
    // The lookup returns an optional, and an empty one is not equal to any value. A missing name
    // therefore fails here instead of passing as the value 0.
    EXPECT_EQ(EnumFromName<E>(c.name), c.value) << c.name;
  }
}

TEST(GameEnums, ValuesAndNames) {
  ExpectTable<StatusGame>({{StatusGame::menu, 0, "menu"},
                           {StatusGame::start, 1, "start"},
                           {StatusGame::play, 2, "play"},
                           {StatusGame::pause, 3, "pause"},
                           {StatusGame::flyScene, 4, "flyScene"},
                           {StatusGame::over, 5, "over"},
                           {StatusGame::bonusEffect, 6, "bonusEffect"},
                           {StatusGame::stop, 7, "stop"}});
  // The numbers run from 0 to 19 without gaps. A new item placed before magnet would move it from
  // 3 to 4, and a 3 stored earlier would then be read as something else; adding at the end leaves
  // the existing numbers alone.
  ExpectTable<TypeItems>({{TypeItems::coin, 0, "coin"},           {TypeItems::key, 1, "key"},
                          {TypeItems::sneaker, 2, "sneaker"},     {TypeItems::magnet, 3, "magnet"},
                          {TypeItems::jetpack, 4, "jetpack"},     {TypeItems::trampoline, 5, "trampoline"},
                          {TypeItems::xpoint, 6, "xpoint"},       {TypeItems::hoverboard, 7, "hoverboard"},
                          {TypeItems::scoreBooster, 8, "scoreBooster"}, {TypeItems::headStart, 9, "headStart"},
                          {TypeItems::mysteryBox, 10, "mysteryBox"}, {TypeItems::hoverbike, 11, "hoverbike"},
                          {TypeItems::balloon, 12, "balloon"},    {TypeItems::missions, 13, "missions"},
                          {TypeItems::challenge, 14, "challenge"}, {TypeItems::nextGate, 15, "nextGate"},
                          {TypeItems::roadBonus, 16, "roadBonus"}, {TypeItems::boxBonus, 17, "boxBonus"},
                          {TypeItems::startTunner, 18, "startTunner"}, {TypeItems::endTunner, 19, "endTunner"}});
  ExpectTable<StatusHero>({{StatusHero::idle, 0, "idle"},
                           {StatusHero::run, 1, "run"},
                           {StatusHero::jump, 2, "jump"},
                           {StatusHero::down, 3, "down"},
                           {StatusHero::left, 4, "left"},
                           {StatusHero::right, 5, "right"},
                           {StatusHero::fall, 6, "fall"},
                           {StatusHero::fallA, 7, "fallA"},
                           {StatusHero::fallB, 8, "fallB"},
                           {StatusHero::fallC, 9, "fallC"}});
  ExpectTable<TypeCollider>({{TypeCollider::top, 0, "top"},
                             {TypeCollider::bottom, 1, "bottom"},
                             {TypeCollider::right, 2, "right"},
                             {TypeCollider::left, 3, "left"},
                             {TypeCollider::front, 4, "front"},
                             {TypeCollider::slower, 5, "slower"}});
  ExpectTable<TypeBarrier>({{TypeBarrier::normal, 0, "normal"},
                            {TypeBarrier::alwaysFall, 1, "alwaysFall"},
                            {TypeBarrier::neverFall, 2, "neverFall"},
                            {TypeBarrier::slowSpeed, 3, "slowSpeed"}});
  ExpectTable<TypeFalling>({{TypeFalling::front, 0, "front"},
                            {TypeFalling::back, 1, "back"},
                            {TypeFalling::backScene, 2, "backScene"},
                            {TypeFalling::policeCatch, 3, "policeCatch"}});
  ExpectTable<TypeMagnet>({{TypeMagnet::magnet, 0, "magnet"}, {TypeMagnet::sneaker, 1, "sneaker"}, {TypeMagnet::hoverboard, 2, "hoverboard"}});
}

TEST(GameEnums, OutOfRangeValuesAndUnknownNames) {
  // The last status is stop with 7, so 8 is the first number past the end, and -1 in the next
  // check lies below the start. Both must give an empty name instead of reading outside the list.
  EXPECT_EQ(EnumName(static_cast<StatusGame>(8)), "");
  EXPECT_EQ(EnumName(static_cast<TypeItems>(-1)), "");
  // An unknown name gives no value at all. Falling back to 0 would be wrong because 0 is a real
  // value, here menu.
  EXPECT_FALSE(EnumFromName<StatusGame>("Play").has_value()) << "names are case-sensitive";
  EXPECT_FALSE(EnumFromName<TypeMagnet>("").has_value());
}

}  // namespace
}  // namespace zv
