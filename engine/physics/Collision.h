#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class SceneObject;

// What OnCollisionEnter hears about the other side of a new contact.
struct Collision {
  Collider* collider = nullptr;   // the other collider
  SceneObject* object = nullptr;  // the other collider's object
  Vec3 point{0};
  // Points from the other collider towards the receiver.
  Vec3 normal{0};
  // The other side's velocity minus the receiver's, as they were before the step.
  Vec3 relativeVelocity{0};
};

}  // namespace engine
