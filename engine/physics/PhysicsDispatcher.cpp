/*
 * Keeps only the pairs that both Bullet and the world accept.
 */
#include "engine/physics/PhysicsDispatcher.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // PairWanted reads each object's user pointer as a Collider or Rigidbody.
  return btCollisionDispatcher::needsCollision(a, b) && world_.PairWanted(a, b);
}

}  // namespace engine
