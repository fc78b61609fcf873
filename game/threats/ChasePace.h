#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace game {

class StrangeGuy;

// A strange guy walks his patrol and runs when he chases: his agent's speed follows the chase. It leaves the agent
// alone once he has caught the player, whose kill stops it.
class ChasePace : public engine::Component {
 public:
  float walkSpeed = 2;
  float runSpeed = 6;

  void Start() override;
  void Update() override;

 private:
  engine::Handle<StrangeGuy> guy_;
  engine::Handle<engine::NavMeshAgent> agent_;
};

}  // namespace game
