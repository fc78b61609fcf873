/*
 * Stops the threat layer from colliding with all 32 layers, itself included, except the default.
 */
#include "game/GameLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace game {

void GameLayers::ApplyCollisionMatrix(engine::PhysicsWorld& physics) {
  for (int layer = 0; layer < 32; ++layer) {
    if (layer != kDefault) physics.IgnoreLayerCollision(kThreat, layer);
  }
}

}  // namespace game
