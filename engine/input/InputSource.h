#pragma once

namespace engine {

struct InputState;

// Where the frame's input comes from: the devices, a script, a replay or a bot.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills next from the previous frame's state (already copied into it).
  virtual void Poll(InputState& next) = 0;
};

}  // namespace engine
