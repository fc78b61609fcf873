#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class NavMeshAgent;
class ReferenceList;
}  // namespace engine

namespace game {

class PlayerController;
class StrangeGuy;

// A strange guy walks his patrol and runs when he chases: his agent's speed follows the chase. He runs a little
// slower than the player can go forward at the moment (wading through the last night's flood slows the player, and
// him with it), so that a chase is frightening but can be escaped. It leaves the agent alone once he has caught the
// player, whose kill stops it.
class ChasePace : public engine::Component {
 public:
  float walkSpeed = 2;
  float runSpeed = 6;
  // Of the player's forward speed, the most he runs at.
  float runRatio = 0.8f;
  engine::Handle<PlayerController> player;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void Update() override;

 private:
  engine::Handle<StrangeGuy> guy_;
  engine::Handle<engine::NavMeshAgent> agent_;
};

}  // namespace game
