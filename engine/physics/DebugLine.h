#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// A segment kept in the physics world for the renderer until its time runs out.
struct DebugLine {
  Vec3 from{0};
  Vec3 to{0};
  Color color;
  float expiresAt = 0;  // frame time; a line is drawn while Time::time() <= expiresAt
  bool depthTest = true;
};

}  // namespace engine
