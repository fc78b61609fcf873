#pragma once

#include "engine/physics/LayerMask.h"

namespace engine {
class PhysicsWorld;
}  // namespace engine

namespace game {

// Every layer the game puts objects on, and which of them meet in the physics world.
class GameLayers {
 public:
  enum : int {
    kDefault = 0,  // the player's body, the school and everything not on another layer
    kTask = 3,     // what the hand's reach test sees: the parts of a chore still to do
    kHanged = 8,   // the hanged figure's trigger: rays see it, nothing bumps into it
    kThreat = 9,   // the threats' bodies, which meet nothing but the default layer
  };
  static constexpr int kTaskMask = engine::LayerMask::Of(kTask);

  // Sets which layers meet: a threat only the default layer (litter and the threats themselves pass).
  static void ApplyCollisionMatrix(engine::PhysicsWorld& physics);
};

}  // namespace game
