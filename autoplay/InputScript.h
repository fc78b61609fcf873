#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace autoplay {

// One timed action of an input script.
struct ScriptAction {
  enum class Kind { Tap, Press, Release, Drag, Stick, KeyDown, KeyUp, Place, Quit };
  Kind kind = Kind::Tap;
  double time = 0;         // seconds of game time from the start of the run
  std::string path;        // scene path of the object, for tap, press and release
  engine::Vec2 amount{0};  // drag pixels, or stick direction -1..1
  double duration = 0;     // drag and stick
  engine::KeyCode key = engine::KeyCode::None;
  engine::Vec3 position{0};  // place: where the player's root object goes, and its body's yaw in degrees
  float yaw = 0;
  int line = 0;
};

struct ParsedScript {
  std::vector<ScriptAction> actions;  // in time order
  std::string error;                  // "line N: ..." when the script is bad
  bool Ok() const { return error.empty(); }
};

// The script format, one action per line ("#" starts a comment):
//   at SECONDS ACTION...   at an absolute time
//   +SECONDS ACTION...     that long after the previous line's time
//   wait SECONDS           moves the time of the following lines on
// Actions:
//   tap PATH               a finger down on the object's centre, up on the next frame
//   press PATH / release PATH
//   drag DX DY SECONDS     a finger drawn across the look field by DX, DY pixels
//   stick X Y SECONDS      the on-screen stick pushed toward X, Y (-1..1) for that long
//   key down NAME / key up NAME   (a-z, 0-9, space, tab, escape, return, up, down, left, right)
//   place X Y Z YAW        the player's root object put at that world position, its body turned to YAW degrees
//                          and the camera level (for tests and for reproducing a report)
//   quit
ParsedScript ParseInputScript(const std::string& text);
// A script file larger than this is refused instead of read.
constexpr std::size_t kMaxScriptFileBytes = 4 * 1024 * 1024;
std::optional<engine::KeyCode> KeyFromName(const std::string& name);

}  // namespace autoplay
