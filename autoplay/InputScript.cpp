/*
 * Parses a text script into a list of timed actions, stopping at the first bad line. A running
 * clock holds the time of the latest action or wait, and each line is resolved to an absolute time
 * against it. ParseInputScript handles comments, line numbers and times, then passes the rest of
 * the line to ParseAction. Errors travel up as text, and an empty string means success.
 */
#include "autoplay/InputScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace autoplay {

namespace {

// A finite decimal number and nothing else in the word.
bool ParseNumber(const std::string& word, double& out) {
  std::istringstream number(word);
  number >> out;
  // Reading "2.5" runs to the end of the word and sets eof, while "2.5s" stops at the s and is
  // refused.
  return !number.fail() && number.eof() && std::isfinite(out);
}

bool ReadNumber(std::istringstream& in, double& out) {
  std::string word;
  return (in >> word) && ParseNumber(word, out);
}

// Returns the reason for a failure, or an empty string. On failure the action may be half filled,
// so the caller must drop it.
std::string ParseAction(std::istringstream& in, ScriptAction& action) {
  std::string verb;
  if (!(in >> verb)) return "an action is missing after the time";
  using Kind = ScriptAction::Kind;
  if (verb == "tap" || verb == "press" || verb == "release") {
    action.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Release;
    // The path is a single word: it ends at the first space, and anything after it is refused by
    // the check at the end.
    if (!(in >> action.path)) return verb + " needs the scene path of an object";
  } else if (verb == "drag" || verb == "stick") {
    action.kind = verb == "drag" ? Kind::Drag : Kind::Stick;
    double x = 0;
    double y = 0;
    // The reads run left to right and stop at the first failure, so their order is the order in
    // the script. A duration of 0 is allowed.
    if (!ReadNumber(in, x) || !ReadNumber(in, y) || !ReadNumber(in, action.duration) || action.duration < 0) {
      return verb + " needs X Y SECONDS";
    }
    action.amount = {static_cast<float>(x), static_cast<float>(y)};
  } else if (verb == "key") {
    std::string direction;
    std::string name;
    if (!(in >> direction >> name) || (direction != "down" && direction != "up"))
      return "key needs down or up and a key name";
    const auto key = KeyFromName(name);
    if (!key) return "unknown key '" + name + "'";
    action.kind = direction == "down" ? Kind::KeyDown : Kind::KeyUp;
    action.key = *key;
  } else if (verb == "place") {
    action.kind = Kind::Place;
    double x = 0;
    double y = 0;
    double z = 0;
    double yaw = 0;
    if (!ReadNumber(in, x) || !ReadNumber(in, y) || !ReadNumber(in, z) || !ReadNumber(in, yaw)) {
      return "place needs X Y Z YAW";
    }
    action.position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    action.yaw = static_cast<float>(yaw);
  } else if (verb == "quit") {
    action.kind = Kind::Quit;
  } else {
    return "unknown action '" + verb + "'";
  }
  // Shared by all the verbs, so a stray word is an error even after quit.
  std::string extra;
  if (in >> extra) return "unexpected '" + extra + "' at the end of the line";
  return {};
}

}  // namespace

std::optional<engine::KeyCode> KeyFromName(const std::string& name) {
  using engine::KeyCode;
  static const std::map<std::string, KeyCode> named{
      {"space", KeyCode::Space},    {"tab", KeyCode::Tab},          {"escape", KeyCode::Escape},
      {"return", KeyCode::Return},  {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},
      {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}, {"shift", KeyCode::LeftShift},
  };
  if (const auto it = named.find(name); it != named.end()) return it->second;
  // Only lower-case letters and digits pass. The cast relies on KeyCode giving these keys their
  // character codes, 97 for "a" in ASCII.
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
    return static_cast<KeyCode>(name[0]);
  }
  return std::nullopt;
}

ParsedScript ParseInputScript(const std::string& text) {
  ParsedScript script;
  std::istringstream lines(text);
  std::string line;
  double clock = 0;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Cut before the line is split into words, so a "#" ends the line even in the middle of a
    // path.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    // Drops the actions gathered so far, so a bad script never yields a partial list.
    auto fail = [&](const std::string& why) {
      script.actions.clear();
      script.error = "line " + std::to_string(number) + ": " + why;
      return script;
    };
    if (first == "wait") {
      double seconds = 0;
      if (!ReadNumber(in, seconds) || seconds < 0) return fail("wait needs a number of seconds");
      std::string extra;
      if (in >> extra) return fail("unexpected '" + extra + "' at the end of the line");
      clock += seconds;
      // Two finite numbers can still add up to infinity, and no later time could then be told
      // apart from it.
      if (!std::isfinite(clock)) return fail("the time runs past the largest number");
      continue;
    }
    double time = 0;
    if (first == "at") {
      if (!ReadNumber(in, time) || time < 0) return fail("at needs a time in seconds");
    } else if (first.size() > 1 && first[0] == '+') {
      double seconds = 0;
      if (!ParseNumber(first.substr(1), seconds) || seconds < 0) return fail("'" + first + "' is not a time offset");
      time = clock + seconds;
      if (!std::isfinite(time)) return fail("the time runs past the largest number");
    } else {
      return fail("a line starts with 'at SECONDS', '+SECONDS' or 'wait SECONDS', not '" + first + "'");
    }
    // Equal times are allowed, so several actions can share a moment. After "wait 2" and "+1 tap
    // A" the clock is at 3: "at 3 quit" passes and "at 2.5 quit" fails. This keeps the list in
    // time order without sorting.
    if (time < clock) return fail("the time goes back before the previous line's");
    ScriptAction action;
    action.time = time;
    action.line = number;
    if (std::string why = ParseAction(in, action); !why.empty()) return fail(why);
    // Durations do not move the clock: after "at 2 stick 0 1 5" a "+1" line means 3, while the
    // stick is still held.
    clock = time;
    script.actions.push_back(action);
  }
  return script;
}

}  // namespace autoplay
