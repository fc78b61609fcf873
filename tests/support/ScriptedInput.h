#pragma once

#include <functional>

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

namespace testsupport {

// An input source whose next frame a test writes directly: set fingers, keys or the mouse, then Step.
class ScriptedInput : public engine::InputSource {
 public:
  engine::InputState next;
  void Poll(engine::InputState& state) override {
    const engine::Vec2 lastMouse = state.mousePosition;
    state = next;
    if (!next.mousePresent)
      state.mouseDelta = engine::Vec2(0);
    else if (state.mouseDelta == engine::Vec2(0))
      state.mouseDelta = next.mousePosition - lastMouse;
  }
  void Press(int finger, engine::Vec2 position) {
    Release(finger);
    next.fingers.push_back({finger, position});
  }
  void Release(int finger) {
    std::erase_if(next.fingers, [&](const engine::InputState::Finger& f) { return f.id == finger; });
  }
};

}  // namespace testsupport
