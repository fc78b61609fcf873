#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class NavMeshAgent;
class ReferenceList;
}  // namespace engine

namespace game {

class PlayerController;
class Threat;

// A pursuer's pace: a strange guy walks his patrol and runs when he chases, the girl only runs. Either runs a little
// slower than the player can go forward at the moment (wading through the last night's flood slows the player, and
// the pursuer with it), so that a chase is frightening but can be escaped. On a stair he slows as a climbing player
// does: his agent's speed counts the flat distance, while the slope takes the player's pace. It leaves the agent
// alone once the player is caught, since the kill stops it.
class ChasePace : public engine::Component {
 public:
  float walkSpeed = 2;
  float runSpeed = 6;
  // Of the player's forward speed, the most he runs at; in the flood the player's wading pace loses more to the
  // water's drag than the target speed says.
  float runRatio = 0.8f;
  float wadingRunRatio = 0.7f;
  // Of his flat pace, what he keeps on a stair (a climb steeper than stairSlope, rise over run).
  float stairRatio = 0.6f;
  float stairSlope = 0.3f;
  engine::Handle<PlayerController> player;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void Update() override;

 private:
  engine::Handle<Threat> pursuer_;
  engine::Handle<engine::NavMeshAgent> agent_;
};

}  // namespace game
