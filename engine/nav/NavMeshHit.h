#pragma once

#include "engine/core/Math.h"

namespace engine {

// The answer of a navigation query: the point found on the mesh and how far it is from the query.
struct NavMeshHit {
  bool hit = false;
  Vec3 position{0};
  float distance = 0;
};

}  // namespace engine
