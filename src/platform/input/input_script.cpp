/*
 * Reads a script of JSON lines into a list of checked steps in time order. Parse cuts the text
 * into lines, skips blank ones and passes each parsed value to ReadStep, which checks the fields
 * shared by the actions and then those the chosen action needs. ReadStep describes a fault without
 * saying where it is; Parse adds the line number and stops at the first one, so the caller gets a
 * complete script or nothing.
 */
#include "platform/input/input_script.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace zv {
namespace {

using nlohmann::json;

// Drops '\r' too, so a file with CRLF line ends parses the same and its blank lines still count as
// blank.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<ScriptAction> ActionNamed(const std::string& s) {
  if (s == "tap") return ScriptAction::Tap;
  if (s == "swipe") return ScriptAction::Swipe;
  if (s == "doubletap") return ScriptAction::DoubleTap;
  if (s == "back") return ScriptAction::Back;
  if (s == "press") return ScriptAction::Press;
  if (s == "down") return ScriptAction::Down;
  if (s == "move") return ScriptAction::Move;
  if (s == "up") return ScriptAction::Up;
  if (s == "type") return ScriptAction::Type;
  if (s == "key") return ScriptAction::Key;
  return std::nullopt;
}

std::optional<SwipeDirection> DirectionNamed(const std::string& s) {
  if (s == "left") return SwipeDirection::Left;
  if (s == "right") return SwipeDirection::Right;
  if (s == "up") return SwipeDirection::Up;
  if (s == "down") return SwipeDirection::Down;
  return std::nullopt;
}

// The type test comes first because get<double>() throws on a value that is not a number.
bool FiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Fills step from one parsed object; returns an error message or empty.
std::string ReadStep(const json& obj, ScriptStep& step) {
  if (!obj.is_object()) return "expected a JSON object";
  auto at = obj.find("at");
  if (at == obj.end()) return "missing \"at\"";
  if (!FiniteNumber(*at)) return "\"at\" must be a number";
  step.at = at->get<double>();
  if (step.at < 0) return "\"at\" must not be negative";

  auto what = obj.find("do");
  if (what == obj.end()) return "missing \"do\"";
  if (!what->is_string()) return "\"do\" must be a string";
  const std::string name = what->get<std::string>();
  auto action = ActionNamed(name);
  if (!action) return "unknown action \"" + name + "\"";
  step.action = *action;

  // Without the pair, step.point stays empty, which the player later takes as the screen centre
  // or, for "up", the finger's last position.
  const bool hasX = obj.contains("x"), hasY = obj.contains("y");
  if (hasX != hasY) return "\"x\" and \"y\" go together";
  if (hasX) {
    if (!FiniteNumber(obj["x"]) || !FiniteNumber(obj["y"])) return "\"x\" and \"y\" must be numbers";
    step.point = glm::vec2(obj["x"].get<float>(), obj["y"].get<float>());
  }
  if (auto f = obj.find("finger"); f != obj.end()) {
    // A number written with a fraction, such as 1.0, is refused as well.
    if (!f->is_number_integer() || f->get<int>() < 0) return "\"finger\" must be a non-negative integer";
    step.finger = f->get<int>();
  }

  switch (step.action) {
    case ScriptAction::Swipe: {
      auto dir = obj.find("dir");
      if (dir == obj.end()) return "swipe needs \"dir\"";
      // A "dir" that is not a string ends up as nullopt and gets the same message as an unknown
      // word.
      auto d = dir->is_string() ? DirectionNamed(dir->get<std::string>()) : std::nullopt;
      if (!d) return "\"dir\" must be left, right, up or down";
      step.direction = *d;
      break;
    }
    case ScriptAction::Press: {
      auto target = obj.find("target");
      if (target == obj.end()) return "press needs \"target\"";
      if (!target->is_string() || target->get<std::string>().empty()) return "\"target\" must be an object path";
      step.target = target->get<std::string>();
      break;
    }
    case ScriptAction::Down:
    case ScriptAction::Move:
      if (!step.point) return name + " needs \"x\" and \"y\"";
      break;
    case ScriptAction::Type: {
      auto text = obj.find("text");
      if (text == obj.end() || !text->is_string()) return "type needs \"text\", a string";
      step.text = text->get<std::string>();
      break;
    }
    case ScriptAction::Key: {
      auto key = obj.find("key");
      // A missing or non-string "key" becomes an empty string, which the next test refuses.
      const std::string k = key != obj.end() && key->is_string() ? key->get<std::string>() : std::string();
      if (k != "return" && k != "backspace") return "\"key\" must be return or backspace";
      // The key's name travels in text, where the player compares it to pick the key to send.
      step.text = k;
      break;
    }
    // Tap, DoubleTap, Back and Up need nothing beyond the shared fields.
    default:
      break;
  }
  return {};
}

}  // namespace

// A text with no steps in it is not an error: it gives an empty script.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript script;
  error.clear();
  int lineNo = 0;
  double lastAt = 0;
  size_t pos = 0;
  // The last line needs no newline: for "{}" end becomes 2 and pos 3, past the size, which ends
  // the loop. After a final newline one more, empty line is read and skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Counted before the blank check, so messages give the line's true place in the text.
    ++lineNo;
    if (line.empty()) continue;

    // With exceptions off, bad text comes back as a discarded value, which keeps Parse from
    // throwing.
    const json obj = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (obj.is_discarded()) {
      error = "line " + std::to_string(lineNo) + ": malformed JSON";
      return std::nullopt;
    }
    ScriptStep step;
    step.line = lineNo;
    std::string why = ReadStep(obj, step);
    // Equal times pass and keep their order in the text: 3.0 after 3.0 is fine, 2.9 after 3.0 is
    // refused.
    if (why.empty() && !script.steps_.empty() && step.at < lastAt)
      why = "\"at\" goes back in time (" + std::to_string(step.at) + " after " + std::to_string(lastAt) + ")";
    if (!why.empty()) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    }
    lastAt = step.at;
    script.steps_.push_back(std::move(step));
  }
  return script;
}

}  // namespace zv
