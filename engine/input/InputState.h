#pragma once

#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen. Positions are screen pixels with the origin at the bottom left, y up.
struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

// Screen pixels along each edge that the display does not fully show or the system keeps for itself:
// a notch or camera cut-out, rounded corners, the home or gesture bar. The UI keeps out of them.
struct ScreenInsets {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

// The raw state of every device for one frame, as a source reports it. Input derives the
// "this frame" edges from two consecutive states, so sources, scripts and replays only fill this in.
struct InputState {
  // Fingers down this frame by id, with their positions. Phases are derived by Input.
  struct Finger {
    int id = 0;
    Vec2 position{0};
    bool operator==(const Finger&) const = default;
  };
  std::vector<Finger> fingers;
  Vec2 mousePosition{0};
  Vec2 mouseDelta{0};  // pixels moved since the last frame (works with a locked cursor)
  bool mousePresent = false;
  std::set<int> mouseButtons;  // 0 left, 1 right, 2 middle
  std::set<KeyCode> keys;
  Vec2 leftStick{0};   // gamepad, -1..1, y up
  Vec2 rightStick{0};  // gamepad, -1..1, y up
  int screenWidth = 1280;
  int screenHeight = 720;
  ScreenInsets safeInsets;
  bool quitRequested = false;
  // The window has the focus and the app is in the foreground.
  bool focused = true;
  bool gamepadPresent = false;

  bool operator==(const InputState&) const = default;
};

}  // namespace engine
