/*
 * Checks the parser for input scripts, which hold one JSON object per line with a time and an
 * action. Accepted text becomes a list of steps that remember their source line. A fault anywhere
 * makes the whole parse fail with a message that starts with the line number. Tables supply the
 * good and bad lines, and separate tests cover line counting and time order.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The defaults let a row leave out what its action does not use. A missing point is nullopt, which
// differs from a point at 0,0.
struct GoodLine {
  const char* json;
  ScriptAction action;
  double at;
  std::optional<glm::vec2> point;
  SwipeDirection dir = SwipeDirection::Left;
  const char* target = "";
};

TEST(InputScriptTest, ParsesEveryKindOfLine) {
  const GoodLine cases[] = {
      {R"({"at":2.0,"do":"tap"})", ScriptAction::Tap, 2.0, std::nullopt},
      {R"({"at":2.5,"do":"tap","x":10,"y":20})", ScriptAction::Tap, 2.5, glm::vec2(10, 20)},
      {R"({"at":3.1,"do":"swipe","dir":"left"})", ScriptAction::Swipe, 3.1, std::nullopt, SwipeDirection::Left},
      {R"({"at":3.1,"do":"swipe","dir":"right"})", ScriptAction::Swipe, 3.1, std::nullopt, SwipeDirection::Right},
      {R"({"at":3.1,"do":"swipe","dir":"up"})", ScriptAction::Swipe, 3.1, std::nullopt, SwipeDirection::Up},
      {R"({"at":3.1,"do":"swipe","dir":"down"})", ScriptAction::Swipe, 3.1, std::nullopt, SwipeDirection::Down},
      {R"({"at":4,"do":"doubletap"})", ScriptAction::DoubleTap, 4.0, std::nullopt},
      {R"({"at":5.0,"do":"back"})", ScriptAction::Back, 5.0, std::nullopt},
      {R"({"at":6.0,"do":"press","target":"MainGame/UI/ButtonShop"})", ScriptAction::Press, 6.0, std::nullopt,
       SwipeDirection::Left, "MainGame/UI/ButtonShop"},
      {R"({"at":7.0,"do":"down","x":240,"y":400})", ScriptAction::Down, 7.0, glm::vec2(240, 400)},
      {R"({"at":7.05,"do":"move","x":300,"y":400})", ScriptAction::Move, 7.05, glm::vec2(300, 400)},
      {R"({"at":7.1,"do":"up"})", ScriptAction::Up, 7.1, std::nullopt},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    auto script = InputScript::Parse(c.json, error);
    ASSERT_TRUE(script) << error;
    // One line must give exactly one step, and this has to hold before steps()[0] is read.
    ASSERT_EQ(script->steps().size(), 1u);
    const ScriptStep& s = script->steps()[0];
    EXPECT_EQ(s.action, c.action);
    EXPECT_DOUBLE_EQ(s.at, c.at);
    EXPECT_EQ(s.point, c.point);
    // Direction has no unset value, so it is compared only for swipes. Target is compared for each
    // action and must be empty unless the line gave one.
    if (c.action == ScriptAction::Swipe) {
      EXPECT_EQ(s.direction, c.dir);
    }
    EXPECT_EQ(s.target, c.target);
    EXPECT_EQ(s.line, 1);
  }
}

TEST(InputScriptTest, SkipsBlankLinesButCountsThemAndAcceptsCrLf) {
  std::string error;
  auto script = InputScript::Parse("\n{\"at\":1,\"do\":\"tap\"}\r\n   \n{\"at\":1,\"do\":\"back\"}\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->steps().size(), 2u);
  EXPECT_EQ(script->steps()[0].line, 2);
  EXPECT_EQ(script->steps()[1].line, 4);  // equal times are in order
}

// Only the start of a message is fixed, so the parser may add detail after it, such as the reason
// the JSON is malformed.
struct BadScript {
  const char* text;
  const char* expected;  // the whole message must start with it
};

TEST(InputScriptTest, ErrorsNameTheLineAndTheFault) {
  const char* ok = R"({"at":1,"do":"tap"})";
  const std::string two = std::string(ok) + "\n\n";
  const BadScript cases[] = {
      {"{\"at\":1,\"do\":\"tap\"", "line 1: malformed JSON"},
      {"[1,2]", "line 1: expected a JSON object"},
      {R"({"do":"tap"})", "line 1: missing \"at\""},
      {R"({"at":"soon","do":"tap"})", "line 1: \"at\" must be a number"},
      {R"({"at":-1,"do":"tap"})", "line 1: \"at\" must not be negative"},
      {R"({"at":1})", "line 1: missing \"do\""},
      {R"({"at":1,"do":3})", "line 1: \"do\" must be a string"},
      {R"({"at":1,"do":"jump"})", "line 1: unknown action \"jump\""},
      {R"({"at":1,"do":"swipe"})", "line 1: swipe needs \"dir\""},
      {R"({"at":1,"do":"swipe","dir":"sideways"})", "line 1: \"dir\" must be"},
      {R"({"at":1,"do":"down","x":5})", "line 1: \"x\" and \"y\" go together"},
      {R"({"at":1,"do":"down"})", "line 1: down needs \"x\" and \"y\""},
      {R"({"at":1,"do":"move"})", "line 1: move needs \"x\" and \"y\""},
      {R"({"at":1,"do":"tap","x":"a","y":2})", "line 1: \"x\" and \"y\" must be numbers"},
      {R"({"at":1,"do":"press"})", "line 1: press needs \"target\""},
      {R"({"at":1,"do":"press","target":""})", "line 1: \"target\" must be an object path"},
      {R"({"at":1,"do":"type"})", "line 1: type needs \"text\""},
      {R"({"at":1,"do":"type","text":5})", "line 1: type needs \"text\""},
      {R"({"at":1,"do":"key","key":"escape"})", "line 1: \"key\" must be return or backspace"},
  };
  for (const BadScript& c : cases) {
    for (const bool late : {false, true}) {
      // The same fault on line 3, after a good line and a blank one.
      const std::string text = late ? two + c.text : std::string(c.text);
      std::string expected = c.expected;
      if (late) expected.replace(5, 1, "3");
      SCOPED_TRACE(text);
      std::string error;
      // In the late variant the good first line must not survive as a partial script.
      EXPECT_FALSE(InputScript::Parse(text, error));
      // Searching backwards from position 0 can match only at the very start, so a result of 0
      // means the message begins with the expected text.
      EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
  }
}

TEST(InputScriptTest, TimeGoingBackwardsIsAnErrorOnTheLaterLine) {
  std::string error;
  // The times are 2 and then 1.5. Equal times are allowed, so only a strictly smaller one is
  // refused. The last line has no newline at its end and must still be parsed.
  EXPECT_FALSE(InputScript::Parse("{\"at\":2,\"do\":\"tap\"}\n{\"at\":1.5,\"do\":\"tap\"}", error));
  EXPECT_EQ(error.rfind("line 2: \"at\" goes back in time", 0), 0u) << error;
}

}  // namespace
}  // namespace zv
