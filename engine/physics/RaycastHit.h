#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class SceneObject;

// The nearest hit of a ray or sphere cast. The object is the hit collider's own object.
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

}  // namespace engine
